// The reason window: each reason gives its code and the text sent with it, "Outros" opens the
// text box and sends what was typed, and leaving without confirming gives code 0.
#include "fiscal/services/nfse/Form_MotivoNFSe.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using qv::core::TRespostaForm;

void Clica(TForm_MotivoNFSe& j, const char* botao) {
  // The lookup goes by Qt object name and gives null when no child matches, so the name must be
  // the button's exactly. The click runs its connected slots before returning, so results can be
  // read at once.
  j.findChild<QPushButton*>(QString::fromLatin1(botao))->click();
}

TEST(Form_MotivoNFSeTest, EachReasonGivesItsCodeAndText) {
  struct Caso {
    int escolhido;  // 0: the reason selected on opening
    const char* digitado;
    int codigo;
    const char* justificativa;
  } casos[] = {
      {0, "", 1, "Erro na prestacao"},
      {2, "", 2, "Servico nao prestado"},
      {4, "", 4, "Duplicidade da nota"},
      {-1, "Tomador desistiu do serviço", -1, "Tomador desistiu do serviço"},
      {-1, "", -1, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    // A fresh window for each case, so the values checked before confirming are the opening ones.
    TForm_MotivoNFSe j;
    j.show();
    EXPECT_EQ(j.CodigoCancelamento, 0);
    EXPECT_EQ(j.Resposta, TRespostaForm::rfCancelar);
    EXPECT_FALSE(j.EdOutros()->isVisible());
    // Case 0 skips the call: confirming the untouched window must give code 1.
    if (c.escolhido) j.SelecionaMotivo(c.escolhido);
    // A child counts as visible only while its window is shown, hence the show() above.
    EXPECT_EQ(j.EdOutros()->isVisible(), c.codigo == -1) << "the text box is there for \"Outros\" only";
    j.EdOutros()->setText(QString::fromUtf8(c.digitado));
    Clica(j, "btnConfirma");
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_EQ(j.Resposta, TRespostaForm::rfConfirma);
    EXPECT_EQ(j.CodigoCancelamento, c.codigo);
    EXPECT_EQ(j.Justificativa, c.justificativa);
  }
}

TEST(Form_MotivoNFSeTest, LeavingWithoutConfirmingGivesNoCode) {
  TForm_MotivoNFSe sair, fechar;
  sair.show();
  // Picking 2 and then leaving must still give 0: the choice reaches CodigoCancelamento only on
  // confirming.
  sair.SelecionaMotivo(2);
  Clica(sair, "btnSair");
  fechar.show();
  // QDialog turns closing a visible window into a reject, so it is shown first.
  fechar.close();
  for (auto* j : {&sair, &fechar}) {
    EXPECT_EQ(j->CodigoCancelamento, 0);
    EXPECT_EQ(j->Resposta, TRespostaForm::rfCancelar);
    EXPECT_EQ(j->result(), QDialog::Rejected);
  }
}

TEST(Form_MotivoNFSeTest, Screenshot) {
  // Saving an image doesn't create its folder.
  QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
  TForm_MotivoNFSe j;
  j.show();
  EXPECT_EQ(j.size(), QSize(283, 241));
  ASSERT_TRUE(j.grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/motivo-nfse.png")));
  // Selecting -1 brings up the text box for the second picture.
  j.SelecionaMotivo(-1);
  j.EdOutros()->setText(QStringLiteral("Tomador desistiu do serviço"));
  ASSERT_TRUE(j.grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/motivo-nfse-outros.png")));
}

}  // namespace
}  // namespace qv::servicos
