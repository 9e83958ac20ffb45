// The product window's tab "IBS/CBS/IS": the consumption-tax reform's codes of the product's sales
// (Lei Complementar 214/2025). The CST of the IBS and the CBS and its classification (cClassTrib) come
// from the shipped national tables, a classification offered only under its CST and where its row
// allows the NF-e or the NFC-e, with the law's annex that lists the goods; a fuel's IBS and CBS per
// unit under a single-phase CST; the selective tax's CST, classification and rate where the law
// levies it. The NF-e's lines take them by their operation (a transfer, an export, a gift take their
// own).
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/sessao/ListasIbsCbs.h"
#include "core/net/DAOConexao.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace detail_produto_reforma {


std::string Texto(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

}  // namespace detail_produto_reforma

using namespace detail_produto_reforma;

void TForm_Cadastro_Produto::CarregaListasReforma() {
  // Only what a product's own notes may carry.
  qv::app::CarregaListasIbsCbs(cdsCstIbsCbs, cdsClassificacaoIbsCbs, {"NFe", "NFCe"});
}

void TForm_Cadastro_Produto::CriaReformaTributaria() {
  CarregaListasReforma();
  tsReformaTributaria = new QWidget;
  tsReformaTributaria->setObjectName(QStringLiteral("tsReformaTributaria"));
  // Beside the other taxes.
  pcDadosProduto->insertTab(pcDadosProduto->indexOf(tsContabeis) + 1, tsReformaTributaria, QStringLiteral("IBS/CBS/IS"));
  auto* v = new QVBoxLayout(tsReformaTributaria);

  auto* ibsCbs = new QGroupBox(QStringLiteral("IBS e CBS (Lei Complementar 214/2025)"), tsReformaTributaria);
  auto* f = new QFormLayout(ibsCbs);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const auto combo = [this](const char* nome, const char* campo, DataSet& lista, const char* chave) {
    auto* c = gui::EditorLigado<gui::DbLookupCombo>(nome, cdsDados, campo);
    // A long classification must not widen the window past the screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(30);
    c->SetLookup(&lista, chave, "TEXTO");
    return c;
  };
  auto* cst = combo("lcbCstIbsCbs", "CSTIBSCBS", cdsCstIbsCbs, "CST");
  auto* classificacao = combo("lcbClassificacaoIbsCbs", "CCLASSTRIB", cdsClassificacaoIbsCbs, "CCLASSTRIB");
  f->addRow(QStringLiteral("CST IBS/CBS"), cst);
  f->addRow(QStringLiteral("Classificação"), classificacao);
  lblClassificacaoIbsCbs = new QLabel(ibsCbs);
  lblClassificacaoIbsCbs->setObjectName(QStringLiteral("lblClassificacaoIbsCbs"));
  lblClassificacaoIbsCbs->setWordWrap(true);
  f->addRow(QString(), lblClassificacaoIbsCbs);
  auto* adRemIbs = gui::EditorLigado<gui::DbNumberEdit>("edtAdRemIbs", cdsDados, "ADREMIBS");
  auto* adRemCbs = gui::EditorLigado<gui::DbNumberEdit>("edtAdRemCbs", cdsDados, "ADREMCBS");
  f->addRow(QStringLiteral("IBS monofásico (R$ por unidade)"), adRemIbs);
  f->addRow(QStringLiteral("CBS monofásica (R$ por unidade)"), adRemCbs);
  v->addWidget(ibsCbs);

  // The Simples Nacional's companies alone (CRT 1, 2 and 4): the activity whose month's DAS shares the
  // product's notes take from 2027.
  auto* simples = new QGroupBox(QStringLiteral("Simples Nacional"), tsReformaTributaria);
  simples->setObjectName(QStringLiteral("grpSimplesNacional"));
  auto* fs = new QFormLayout(simples);
  fs->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  qv::app::CarregaListaAtividadesSimples(cdsAtividadeSimples);
  fs->addRow(QStringLiteral("Atividade (cAtivSN)"), combo("lcbAtividadeSimples", "CATIVSN", cdsAtividadeSimples, "CODIGO"));
  grpSimplesNacional = simples;
  simples->setVisible(qv::app::RegimeDoSimplesNacional(RegimeTributario));
  v->addWidget(simples);

  auto* seletivo = new QGroupBox(QStringLiteral("Imposto Seletivo (IS)"), tsReformaTributaria);
  auto* s = new QFormLayout(seletivo);
  auto* cstIs = gui::EditorLigado<gui::DbEdit>("edtCstIs", cdsDados, "CSTIS");
  cstIs->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), cstIs));
  auto* classeIs = gui::EditorLigado<gui::DbEdit>("edtClassificacaoIs", cdsDados, "CCLASSTRIBIS");
  classeIs->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), classeIs));
  s->addRow(QStringLiteral("CST IS"), cstIs);
  s->addRow(QStringLiteral("Classificação IS"), classeIs);
  s->addRow(QStringLiteral("Alíquota IS (%)"), gui::EditorLigado<gui::DbNumberEdit>("edtAliquotaIs", cdsDados, "ALIQUOTAIS"));
  auto* nota = new QLabel(QStringLiteral("Só para os bens que a lei sujeita ao Imposto Seletivo (a partir de 2027)."),
                          seletivo);
  nota->setWordWrap(true);
  s->addRow(QString(), nota);
  v->addWidget(seletivo);
  v->addStretch(1);

  connect(cst, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { CstIbsCbsMudou(); }); });
  connect(classificacao, &QComboBox::activated, this, [this] { qv::ui::guarded([this] { MostraClassificacaoIbsCbs(); }); });
}

void TForm_Cadastro_Produto::FiltraClassificacaoIbsCbs() {
  const std::string cst = cdsDados.Active() ? Texto(cdsDados, "CSTIBSCBS") : std::string();
  cdsClassificacaoIbsCbs.SetFilter([cst](const qv::data::Registro& r) { return r["CST"].AsString() == cst; });
  cdsClassificacaoIbsCbs.SetFiltered(true);
}

void TForm_Cadastro_Produto::MostraClassificacaoIbsCbs() {
  if (!lblClassificacaoIbsCbs) return;
  const std::string classe = cdsDados.Active() ? Texto(cdsDados, "CCLASSTRIB") : std::string();
  QString texto;
  if (!classe.empty() && cdsClassificacaoIbsCbs.Locate("CCLASSTRIB", {Variant(classe)})) {
    texto = QString::fromStdString(Texto(cdsClassificacaoIbsCbs, "DESCRICAO"));
    if (const std::string reducoes = qv::app::ReducoesDaClassificacao(cdsClassificacaoIbsCbs); !reducoes.empty())
      texto += QStringLiteral("\n") + QString::fromStdString(reducoes);
  }
  lblClassificacaoIbsCbs->setText(texto);
  // A fuel's amounts per unit belong to a single-phase CST alone.
  const std::string cst = cdsDados.Active() ? Texto(cdsDados, "CSTIBSCBS") : std::string();
  const bool monofasica = !cst.empty() && cdsCstIbsCbs.Locate("CST", {Variant(cst)}) &&
                          Texto(cdsCstIbsCbs, "MONOFASICA") == "1";
  for (const char* nome : {"edtAdRemIbs", "edtAdRemCbs"})
    if (auto* e = tsReformaTributaria->findChild<QLineEdit*>(QString::fromLatin1(nome))) gui::Sombreia(e, monofasica);
}

// The classification follows its CST: kept when it is one of the new CST's, the CST's only one when it
// has one, none otherwise (the user picks among those offered).
void TForm_Cadastro_Produto::CstIbsCbsMudou() {
  FiltraClassificacaoIbsCbs();
  const std::string classe = Texto(cdsDados, "CCLASSTRIB");
  if (classe.empty() || !cdsClassificacaoIbsCbs.Locate("CCLASSTRIB", {Variant(classe)})) {
    if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
    cdsDados.FieldByName("CCLASSTRIB")
        .SetValue(cdsClassificacaoIbsCbs.RecordCount() == 1 ? cdsClassificacaoIbsCbs.FieldByName("CCLASSTRIB").Value()
                                                           : Variant::Null());
  }
  if (Texto(cdsDados, "CSTIBSCBS").empty() || !Texto(cdsDados, "CSTIBSCBS").starts_with("62")) {
    // Only a single-phase CST keeps the amounts per unit.
    for (const char* c : {"ADREMIBS", "ADREMCBS"})
      if (!cdsDados.FieldByName(c).IsNull()) cdsDados.FieldByName(c).SetValue(Variant::Null());
  }
  MostraClassificacaoIbsCbs();
}

void TForm_Cadastro_Produto::AbreReformaTributaria() {
  // A new product is taxed in full until the user says otherwise (000 / 000001, the law's general rule).
  if (Incluindo && Texto(cdsDados, "CSTIBSCBS").empty()) {
    cdsDados.FieldByName("CSTIBSCBS").SetAsString("000");
    cdsDados.FieldByName("CCLASSTRIB").SetAsString("000001");
  }
  if (grpSimplesNacional) grpSimplesNacional->setVisible(qv::app::RegimeDoSimplesNacional(RegimeTributario));
  // A Simples Nacional company's new product is sold by its kind of business: industry's annex II,
  // trade's annex I, until the user says otherwise.
  if (Incluindo && qv::app::RegimeDoSimplesNacional(RegimeTributario) && Texto(cdsDados, "CATIVSN").empty()) {
    auto* dao = qv::core::TDAOConexao::Instancia();
    const bool industria = dao && qv::text::Apara(dao->CampoEmpresa("TIPOEMPRESA")) == "1";
    cdsDados.FieldByName("CATIVSN").SetAsString(industria ? "02" : "01");
  }
  FiltraClassificacaoIbsCbs();
  MostraClassificacaoIbsCbs();
}

bool TForm_Cadastro_Produto::ValidaReformaTributaria() {
  const std::string cst = Texto(cdsDados, "CSTIBSCBS");
  const std::string classe = Texto(cdsDados, "CCLASSTRIB");
  std::string erro;
  if (cst.empty() && classe.empty()) {
    // A product registered before the reform: its notes take the law's general rule (000 / 000001).
  } else if (cst.empty()) {
    erro = "Informe o CST do IBS/CBS do produto (aba IBS/CBS/IS).";
  } else if (!cdsCstIbsCbs.Locate("CST", {Variant(cst)})) {
    erro = "O CST " + cst + " do IBS/CBS não existe na tabela (aba IBS/CBS/IS).";
  } else if (classe.empty()) {
    erro = "Informe a classificação tributária (cClassTrib) do CST " + cst + " (aba IBS/CBS/IS).";
  } else {
    cdsClassificacaoIbsCbs.SetFiltered(false);
    if (!cdsClassificacaoIbsCbs.Locate("CCLASSTRIB", {Variant(classe)}))
      erro = "A classificação " + classe + " não existe ou não é de NF-e nem de NFC-e (aba IBS/CBS/IS).";
    else if (Texto(cdsClassificacaoIbsCbs, "CST") != cst)
      erro = "A classificação " + classe + " é do CST " + Texto(cdsClassificacaoIbsCbs, "CST") + ", não do CST " +
             cst + " (aba IBS/CBS/IS).";
    FiltraClassificacaoIbsCbs();
  }
  const std::string cstIs = Texto(cdsDados, "CSTIS"), classeIs = Texto(cdsDados, "CCLASSTRIBIS");
  if (erro.empty() && (!cstIs.empty() || !classeIs.empty()) && (cstIs.size() != 3 || classeIs.size() != 6))
    erro = "O Imposto Seletivo pede o CST (3 dígitos) e a classificação (6 dígitos) juntos (aba IBS/CBS/IS).";
  if (erro.empty()) return true;
  Aviso(tsReformaTributaria, erro);
  return false;
}

}  // namespace qv::registers
