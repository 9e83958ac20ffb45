/*
 * Shows a modal choice of cancellation reasons and turns it into a code and a text. PedeMotivoNFSe
 * creates the dialog, runs it and reads its public fields after exec returns; the confirm button
 * fills those fields, while any other way out leaves the code at 0, which becomes an empty result.
 * The radio buttons carry their position in kMotivos as id, so that table drives the captions, the
 * codes and the lookup in both directions.
 */
#include "fiscal/services/nfse/Form_MotivoNFSe.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

#include "core/base/API.h"
#include "core/gui/APIJanelas.h"

namespace qv::servicos {

TForm_MotivoNFSe* Form_MotivoNFSe = nullptr;

namespace {

// The reason codes sent to the municipality, in the order offered (3 is not offered).
struct Motivo {
  const char* legenda;
  int codigo;
};
constexpr Motivo kMotivos[] = {
    {"Erro na prestação", 1}, {"Serviço não prestado", 2}, {"Duplicidade da nota", 4}, {"Outros", -1}};
// Has to follow the table: a row inserted before "Outros" moves its position, and the text box
// would then open for another reason.
constexpr int kOutros = 3;  // the position of "Outros"
// The buttons are numbered by position: the group takes -1 for "no number".
int Posicao(int codigo) {
  for (int i = 0; i < static_cast<int>(std::size(kMotivos)); ++i)
    if (kMotivos[i].codigo == codigo) return i;
  // Code 4 gives position 2 and code -1 gives position 3; code 3, absent from the table, ends
  // here.
  return -1;
}

}  // namespace

TForm_MotivoNFSe::TForm_MotivoNFSe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_MotivoNFSe"));
  setWindowTitle(QStringLiteral("Motivo"));
  setModal(true);
  auto* fora = new QVBoxLayout(this);
  auto* caixa = new QGroupBox;
  fora->addWidget(caixa);
  auto* v = new QVBoxLayout(caixa);
  auto* grupo = new QGroupBox(QStringLiteral("MOTIVO"));
  grupo->setObjectName(QStringLiteral("rgMotivo"));
  auto* g = new QVBoxLayout(grupo);
  motivos_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(std::size(kMotivos)); ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(kMotivos[i].legenda));
    motivos_->addButton(r, i);
    g->addWidget(r);
  }
  // One reason is checked from the start and the group is exclusive, so checkedId is a valid index
  // into kMotivos when the user confirms.
  motivos_->button(0)->setChecked(true);
  v->addWidget(grupo);
  outros_ = new QLineEdit;
  outros_->setObjectName(QStringLiteral("edtOutros"));
  outros_->setVisible(false);
  v->addWidget(outros_);
  v->addStretch(1);
  auto* confirma = new QPushButton(QStringLiteral("Confirma"));
  confirma->setObjectName(QStringLiteral("btnConfirma"));
  auto* sair = new QPushButton(QStringLiteral("Sair"));
  sair->setObjectName(QStringLiteral("btnSair"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(confirma);
  botoes->addWidget(sair);
  v->addLayout(botoes);
  resize(283, 241);
  // A change of reason toggles two buttons, the one left and the one taken; passing on the checked
  // state shows the box on entering "Outros" and hides it on leaving.
  connect(motivos_, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
    if (id == kOutros) outros_->setVisible(marcado);
  });
  connect(confirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
  connect(sair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

void TForm_MotivoNFSe::SelecionaMotivo(int codigo) {
  // A code outside the table finds no button, and the present choice stays.
  if (auto* b = motivos_->button(Posicao(codigo))) b->setChecked(true);
}

void TForm_MotivoNFSe::btnConfirmaClick() {
  Resposta = qv::core::TRespostaForm::rfConfirma;
  const int posicao = motivos_->checkedId();
  CodigoCancelamento = kMotivos[posicao].codigo;
  // Only "Outros" takes what the user typed, as typed; the fixed reasons send their caption after
  // TrocaCaracterEspecial.
  if (posicao == kOutros)
    Justificativa = outros_->text().toStdString();
  else
    Justificativa = qv::core::API::TrocaCaracterEspecial(motivos_->checkedButton()->text().toStdString());
  accept();
}

void TForm_MotivoNFSe::btnSairClick() {
  Resposta = qv::core::TRespostaForm::rfCancelar;
  reject();
}

std::optional<std::pair<int, std::string>> PedeMotivoNFSe(QWidget* pai) {
  auto* principal = qv::core::gui::API::JanelaPrincipal();
  auto janela = std::make_unique<TForm_MotivoNFSe>(pai ? pai : principal);
  Form_MotivoNFSe = janela.get();
  if (const QWidget* centro = pai ? pai : principal)
    janela->move(centro->geometry().center() - janela->rect().center());
  janela->exec();
  std::optional<std::pair<int, std::string>> r;
  // No reason in the table has code 0, so 0 can only mean that btnConfirmaClick did not run, be it
  // by "Sair", Esc or the title bar.
  if (janela->CodigoCancelamento != 0) r.emplace(janela->CodigoCancelamento, janela->Justificativa);
  // Cleared before the unique_ptr destroys the dialog on return, so the global does not outlive
  // it.
  Form_MotivoNFSe = nullptr;
  return r;
}

}  // namespace qv::servicos
