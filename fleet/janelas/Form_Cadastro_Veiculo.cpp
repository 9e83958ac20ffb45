/*
 * Builds the vehicle window: data bound to cdsDados, linked vehicles held in cdsItens, and a tyre
 * panel. A typed code or its button runs a look-up that writes key, code and name through
 * PoeCampo; the code editors are not bound, so MostraCodigos refills them when a record opens.
 * Links are gathered in memory and written by the base save. Both saves take the focus off the
 * editor, run their checks and throw to stop before the base writes. A change of type is refused
 * while tyres are fitted, at the look-up and again at the save.
 */
#include "fleet/janelas/Form_Cadastro_Veiculo.h"
#include "fleet/records/Frota.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "fleet/janelas/PainelPneus.h"
#include "fleet/records/Pneu.h"
#include "fleet/records/TipoVeiculo.h"
#include "fleet/records/Veiculo.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// A null editor reads as empty text, and blanks around the typed value are dropped.
std::string Texto(const QLineEdit* e) { return e ? e->text().trimmed().toStdString() : std::string(); }

// Digits, backspace and Enter only.
void SoDigitos(QLineEdit* e, int maximo = 0) {
  // The pattern also matches empty text, so the editor can be cleared. The editor owns the
  // validator, and a maximum of 0 leaves its length limit alone.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  if (maximo > 0) e->setMaxLength(maximo);
}

// The focus goes back once the focus change under way is over: taken at once, it would leave
// another editor whose own check takes it back in turn.
void VoltaFoco(QWidget* editor) {
  // The editor is the timer's context, so the call is dropped if the editor is destroyed before
  // the event loop gets to it.
  QTimer::singleShot(0, editor, [editor] { editor->setFocus(); });
}

// Three letters, the dash (stored), an optional digit, a letter or digit, two optional digits: old
// plates and the Mercosul ones.
constexpr const char* kMascaraPlaca = "LLL-9A99;1";

QLabel* Rotulo(const char* texto) { return new QLabel(QString::fromUtf8(texto)); }

}  // namespace

TForm_Cadastro_Veiculo::TForm_Cadastro_Veiculo(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Veiculo"));
  setWindowTitle(QStringLiteral("Cadastro de Veículos"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TVeiculo";
  NomeClasseItem = "TVeiculosVinculados";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODVEICULO";
  // AposPesquisar orders the rows by CODIGOEXTERNO instead.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DESCRICAO", qv::core::ftString, 50, "Descrição"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"ANOMOD", qv::core::ftInteger, 0, "Ano Modelo"},
                                           {"ANOFAB", qv::core::ftInteger, 0, "Ano Fabricação"},
                                           {"NOMEMOTORISTA", qv::core::ftString, 60, "Motorista", false},
                                           {"KM", qv::core::ftFloat, 0, "Km", false}});

  // The local lists.
  qv::registers::janelas::Lista(cdsTipoRodado, {{1, "Truck"}, {2, "Toco"}, {3, "Cavalo Mecânico"}, {4, "VAN"}, {5, "Utilitário"}});
  qv::registers::janelas::Lista(cdsTipoCarroceria, {{0, "Não aplicável"},
                                     {1, "Aberta"},
                                     {2, "Fechada/Baú"},
                                     {3, "Graneleira"},
                                     {4, "Porta Container"},
                                     {5, "Sider"}});
  qv::registers::janelas::Lista(cdsTipoProprietario, {{0, "TAC – Agregado"}, {1, "TAC Independente"}, {2, "Outros"}});
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsEstados, "ESTADO");
  // Without the cache (its folder could not be written) the states are read as the cache holds them.
  if (!cdsEstados.Active() || cdsEstados.IsEmpty()) ComboGrid("TEstado", cdsEstados, Variant(), "");
  if (cdsEstados.Active() && cdsEstados.FindField("UF")) cdsEstados.SetIndexFieldNames("UF");

  // The linked vehicles, as the base save writes them.
  TVeiculosVinculados().CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  // The second dataset takes the same columns, so Editando can keep the links as they were read
  // beside those being edited.
  cdsItensOld.CopyFrom(cdsItens, false);
  cdsItensOld.CreateDataSet();

  // ---- the vehicle's data ----
  auto* g = new QGridLayout(PaginaDados());
  int l = 0;
  // The label goes in column col and the editor in the next one. The row l is captured by
  // reference, so calls between two increments share a row: a pair at column 0 and another at
  // column 2. A span of 3 runs the description across columns 1 to 3.
  auto linha = [&](const char* rotulo, QWidget* editor, int col = 0, int span = 1) {
    g->addWidget(Rotulo(rotulo), l, col);
    g->addWidget(editor, l, col + 1, 1, span);
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  linha("Código", codigo);
  edtPlaca = EditorLigado<DbEdit>("edtPlaca", cdsDados, "PLACA");
  linha("Placa", edtPlaca, 2);
  ++l;
  linha("Descrição", EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO"), 0, 3);
  ++l;
  edtAnoFab = EditorLigado<DbEdit>("edtAnoFab", cdsDados, "ANOFAB");
  SoDigitos(edtAnoFab, 4);
  linha("Ano Fabricação", edtAnoFab);
  edtAnoMod = EditorLigado<DbEdit>("edtAnoMod", cdsDados, "ANOMOD");
  SoDigitos(edtAnoMod, 4);
  linha("Ano Modelo", edtAnoMod, 2);
  ++l;
  auto* renavam = EditorLigado<DbEdit>("edtRenavam", cdsDados, "RENAVAM");
  // Today's RENAVAM has eleven digits; an older one typed with its nine fits as well.
  SoDigitos(renavam, 11);
  linha("RENAVAM", renavam);
  linha("Venc. RENAVAM", EditorLigado<qv::core::gui::DbDateEdit>("edtVencimentoRenavam", cdsDados, "VENCIMENTORENAVAM"),
        2);
  ++l;
  edtKm = EditorLigado<DbEdit>("edtKm", cdsDados, "KM");
  qv::core::gui::SoLeitura(edtKm, QStringLiteral("O Km atual é o dos abastecimentos, trocas de óleo e manutenções "
                                                  "lançados para o veículo."));
  linha("Km Atual", edtKm);
  linha("Km Próx Manutenção", EditorLigado<DbNumberEdit>("edtKmProxManutencao", cdsDados, "KMPROXMANUTENCAO"), 2);
  ++l;
  // This limits the value and not just the digits: with a maximum of 999, typing 1000 is refused,
  // and so is a minus sign.
  auto limitado = [](QLineEdit* e, int maximo) { e->setValidator(new QIntValidator(0, maximo, e)); };
  auto* tara = EditorLigado<DbEdit>("edtTara", cdsDados, "TARA");
  SoDigitos(tara, 9);
  linha("Tara (KG)", tara);
  auto* capKg = EditorLigado<DbEdit>("edtCapacidadeKg", cdsDados, "CAPACIDADEKG");
  limitado(capKg, 999999);
  linha("Capacidade (KG)", capKg, 2);
  ++l;
  auto* capM3 = EditorLigado<DbEdit>("edtCapacidadeM3", cdsDados, "CAPACIDADEM3");
  limitado(capM3, 999);
  linha("Capacidade (M³)", capM3);
  linha("Capacidade Tanque", EditorLigado<DbNumberEdit>("edtCapacidadeTanque", cdsDados, "CAPACIDADETANQUE"), 2);
  ++l;
  linha("Média Km/Lt", EditorLigado<DbNumberEdit>("edtMediaKmLt", cdsDados, "MEDIAKMLT"));
  ++l;
  auto* rodado = EditorLigado<DbLookupCombo>("cmbTipoRodado", cdsDados, "TIPORODADO");
  rodado->SetLookup(&cdsTipoRodado, "CODIGO", "DESCRICAO");
  linha("Tipo de Rodado", rodado);
  auto* carroceria = EditorLigado<DbLookupCombo>("cmbTipoCarroceria", cdsDados, "TIPOCARROCERIA");
  carroceria->SetLookup(&cdsTipoCarroceria, "CODIGO", "DESCRICAO");
  linha("Tipo de Carroceria", carroceria, 2);
  ++l;
  chkTracionado = EditorLigado<DbCheckBox>("chkTracionado", cdsDados, "TRACIONADO");
  chkTracionado->setText(QStringLiteral("Tracionado"));
  // The values run against the usual sense: a ticked box stores 0 and an unticked one 1. The 0
  // that Inserindo writes therefore starts a new vehicle as ticked.
  chkTracionado->ValorMarcado = "0";
  chkTracionado->ValorDesmarcado = "1";
  g->addWidget(chkTracionado, l, 1);
  chkProprio = EditorLigado<DbCheckBox>("chkProprio", cdsDados, "PROPRIO");
  chkProprio->setText(QStringLiteral("Próprio"));
  chkProprio->ValorMarcado = std::string(TVeiculo::kProprio);
  chkProprio->ValorDesmarcado = std::string(TVeiculo::kTerceiro);
  g->addWidget(chkProprio, l, 3);
  ++l;

  // A typed code with its look-up button, and the name it finds beside it.
  auto codigoComNome = [&](const char* rotulo, const char* nome, const char* campoNome, TButtonEdit*& editor,
                           void (TForm_Cadastro_Veiculo::*pesquisa)(bool), QGridLayout* onde, int linhaG) {
    // The member pointer comes in by reference and is set here. The typed code and the button
    // share one look-up method, called with false for the code and true for the button. The name
    // beside the editor is bound to cdsDados, so it follows the field the look-up writes and needs
    // no update of its own.
    editor = new TButtonEdit;
    editor->setObjectName(QString::fromLatin1(nome));
    // Nine digits reach 999999999 at most, which still fits a signed 32-bit integer.
    SoDigitos(editor, 9);
    auto* mostra = EditorLigado<DbEdit>((std::string(nome) + "Nome").c_str(), cdsDados, campoNome);
    mostra->setReadOnly(true);
    mostra->setFocusPolicy(Qt::NoFocus);
    onde->addWidget(Rotulo(rotulo), linhaG, 0);
    onde->addWidget(editor, linhaG, 1);
    onde->addWidget(mostra, linhaG, 2, 1, 2);
    qv::core::gui::AoInformarCodigo(editor, [this, pesquisa] { (this->*pesquisa)(false); });
    connect(editor, &TButtonEdit::botaoClicado, this, [this, pesquisa] { qv::ui::guarded([&] { (this->*pesquisa)(true); }); });
  };
  codigoComNome("UF", "edtUF", "NOMEUF", edtUF, &TForm_Cadastro_Veiculo::PesquisaUF, g, l++);
  // The helper gave this editor the digits-only validator and a length of nine; a state is typed
  // as two letters, so both are replaced.
  edtUF->setValidator(nullptr);
  edtUF->setMaxLength(2);
  codigoComNome("Motorista", "edtCodMotorista", "NOMEMOTORISTA", edtCodMotorista,
                &TForm_Cadastro_Veiculo::PesquisaMotorista, g, l++);
  codigoComNome("Tipo Veículo", "edtCodTipo", "NOMETIPO", edtCodTipo, &TForm_Cadastro_Veiculo::PesquisaTipoVeiculo, g,
                l++);
  grpProprietario = new QGroupBox(QStringLiteral("Proprietário do Veículo (TRANSPORTADOR)"));
  grpProprietario->setObjectName(QStringLiteral("grpProprietario"));
  auto* gp = new QGridLayout(grpProprietario);
  codigoComNome("Proprietário", "edtCodProprietario", "NOMEPROPRIETARIO", edtCodProprietario,
                &TForm_Cadastro_Veiculo::PesquisaProprietario, gp, 0);
  g->addWidget(grpProprietario, l++, 0, 1, 4);
  grpProprietario->setVisible(false);
  g->setRowStretch(l, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // This signal comes only when the tick changes. A record whose value matches the box's present
  // state sends none, which is why MostraCodigos also sets the group's visibility.
  connect(chkProprio, &QCheckBox::toggled, this, [this](bool marcado) { grpProprietario->setVisible(!marcado); });
  connect(edtAnoFab, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ValidaAnoFabricacao(); }); });
  connect(edtAnoMod, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { ValidaAnoModelo(); }); });

  // ---- the linked vehicles ----
  tsVinculados = new QWidget;
  tsVinculados->setObjectName(QStringLiteral("tsVeiculosVinculados"));
  auto* v = new QVBoxLayout(tsVinculados);
  auto* botoes = new QHBoxLayout;
  btnAdicionar = new QPushButton(QStringLiteral("Adicionar"));
  btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
  btnExcluir = new QPushButton(QStringLiteral("Excluir"));
  btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
  btnGravar = new QPushButton(QStringLiteral("Gravar"));
  btnGravar->setObjectName(QStringLiteral("btnGravarVinculo"));
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"));
  btnCancelar->setObjectName(QStringLiteral("btnCancelarVinculo"));
  for (auto* b : {btnAdicionar, btnExcluir, btnGravar, btnCancelar}) botoes->addWidget(b);
  botoes->addStretch();
  v->addLayout(botoes);
  grpPlacaVinculo = new QGroupBox(QStringLiteral("Placa"));
  grpPlacaVinculo->setObjectName(QStringLiteral("grpPlacaVinculo"));
  auto* gpv = new QHBoxLayout(grpPlacaVinculo);
  edtPlacaVinculo = new TButtonEdit;
  edtPlacaVinculo->setObjectName(QStringLiteral("edtPlacaVinculo"));
  // The shared mask text is translated into Qt's own mask syntax. ABC-1234 and ABC-1D23 both fit
  // it, as the second place after the dash takes a letter or a digit.
  edtPlacaVinculo->setInputMask(qv::ui::translateEditMask(QString::fromLatin1(kMascaraPlaca)).mask);
  gpv->addWidget(edtPlacaVinculo);
  gpv->addStretch();
  v->addWidget(grpPlacaVinculo);
  v->addWidget(qv::core::gui::GradeLeitura("cxGridVinculados", cdsItens, modeloVinculados_, {"PLACA", "DESCRICAO"}), 1);
  PaginasDados()->addTab(tsVinculados, QStringLiteral("Veículos Vinculados"));
  tsPneus = new QWidget;
  tsPneus->setObjectName(QStringLiteral("tsPneus"));
  auto* pneus = new QVBoxLayout(tsPneus);
  pnlPneus = new TPainelPneus;
  pneus->addWidget(pnlPneus);
  PaginasDados()->addTab(tsPneus, QStringLiteral("Pneus"));
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int i) {
    // The panel is drawn when its page is opened, for the vehicle last given to SetVeiculo.
    if (PaginasDados()->widget(i) == tsPneus) qv::ui::guarded([this] { pnlPneus->Desenha(); });
  });
  connect(btnAdicionar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AdicionarVinculo(); }); });
  connect(btnExcluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluirVinculo(); }); });
  connect(btnGravar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { GravarVinculo(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CancelarVinculo(); }); });
  qv::core::gui::AoInformarCodigo(edtPlacaVinculo, [this] {
    if (!qv::text::Apara(edtPlacaVinculo->text().toStdString()).empty()) PesquisaVinculo(false);
  });
  connect(edtPlacaVinculo, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaVinculo(true); }); });
  // The page opens in its list state, with Adicionar and Excluir showing and the plate box hidden.
  MostraGrupoVinculo(false);
}

TForm_Cadastro_Veiculo::~TForm_Cadastro_Veiculo() {
  qv::core::gui::DesligaEditores(this);
  // The grid's model reads cdsItens, and the view that uses it is a child widget that outlives
  // this class's members, so the model is detached before they are released.
  if (modeloVinculados_) modeloVinculados_->Desliga();
}

void TForm_Cadastro_Veiculo::PoeCampo(const char* campo, const Variant& valor) {
  // Only a dataset at rest is put in edit. During an insert or an edit the value goes straight
  // into the open row, so several calls in turn fill the same row.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName(campo).SetValue(valor);
}

// The record's plate format is the old plates' alone; the editor takes the one Mercosul plates fit
// and shows the plate again through it.
void TForm_Cadastro_Veiculo::MascaraPlaca() {
  if (auto* f = cdsDados.FindField("PLACA")) f->EditMask = kMascaraPlaca;
  edtPlaca->Atualiza();
}

void TForm_Cadastro_Veiculo::MostraCodigos() {
  auto texto = [this](const char* campo) {
    const auto* f = cdsDados.FindField(campo);
    // A missing field, a null and a stored 0 all show as an empty editor, so a vehicle without a
    // driver does not display the code 0.
    return f && !f->IsNull() && f->AsString() != "0" ? QString::fromStdString(f->AsString()) : QString();
  };
  edtUF->setText(texto("UF"));
  edtCodMotorista->setText(texto("CODEXTERNOMOTORISTA"));
  edtCodTipo->setText(texto("CODEXTIPO"));
  edtCodProprietario->setText(texto("CODEXPROPRIETARIO"));
  // Any value other than kProprio shows the owner's group.
  grpProprietario->setVisible(cdsDados.FieldByName("PROPRIO").AsString() != TVeiculo::kProprio);
}

void TForm_Cadastro_Veiculo::Inserindo() {
  MascaraPlaca();
  TForm_heranca_cadastro_Ribbon::Inserindo();
  // The tyres are moved on a stored vehicle only: the page says so until it is saved.
  pnlPneus->SetVeiculo(0, 0);
  // The copy of the links kept from a vehicle edited before must not be taken for the new one's.
  if (cdsItensOld.Active()) cdsItensOld.EmptyDataSet();
  // The km is recorded by fuellings, oil changes and expenses: a new vehicle starts at 0.
  PoeCampo("PROPRIO", Variant(std::string(TVeiculo::kProprio)));
  PoeCampo("TRACIONADO", Variant(0));
  PoeCampo("TIPORODADO", Variant(1));
  PoeCampo("TIPOCARROCERIA", Variant(0));
  PoeCampo("KM", Variant(0.0));
  // The code editors are not bound to the dataset, so this call is what clears the codes of the
  // vehicle shown before. It comes after PROPRIO is set because the owner's group depends on that
  // field.
  MostraCodigos();
  MostraGrupoVinculo(false);
}

void TForm_Cadastro_Veiculo::Editando() {
  MascaraPlaca();
  TForm_heranca_cadastro_Ribbon::Editando();
  if (auto* veiculo = dynamic_cast<TVeiculo*>(ObjetoEdit.get())) {
    // The base window reads the record into its dataset, a read that leaves the links out.
    veiculo->DepoisDoRead();
    // The links that DepoisDoRead has just loaded into the record become the rows of the grid.
    TClasseBase::ListToClientDataSet(veiculo->ListItem(), cdsItens);
  }
  // The copy is taken after the links are loaded and before the user can touch them, so it holds
  // the stored state. Taken earlier, it would miss them.
  cdsItensOld.CopyFrom(cdsItens, true);
  cdsItens.First();
  MostraCodigos();
  MostraGrupoVinculo(false);
  // The tyres are moved on a stored vehicle only.
  pnlPneus->SetVeiculo(cdsDados.FieldByName("CODIGO").AsInteger(), cdsDados.FieldByName("CODTIPO").AsInteger());
}

void TForm_Cadastro_Veiculo::cxPageControl1Change() {
  TForm_heranca_cadastro_Ribbon::cxPageControl1Change();
  const bool dados = PageControl()->currentWidget() == AbaDados();
  mudancaTipo_ = dados;
  if (dados) edtPlaca->setFocus();
}

void TForm_Cadastro_Veiculo::AposPesquisar() {
  if (cdsPesquisa.Active() && cdsPesquisa.FindField("CODIGOEXTERNO")) {
    // Sorting by the external code and then going to the end puts the cursor on the vehicle with
    // the highest code.
    cdsPesquisa.SetIndexFieldNames("CODIGOEXTERNO");
    if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  }
}

// ---- the save ----

bool TForm_Cadastro_Veiculo::ValidaDadosVeiculo() {
  // Values are trimmed, so a field holding just blanks counts as missing. The gaps are collected
  // into one message: without RENAVAM and description, both lines appear together.
  auto campo = [this](const char* c) { return std::string(qv::text::Apara(cdsDados.FieldByName(c).AsString())); };
  std::string faltam;
  const std::string placa = campo("PLACA");
  // The plate's mask leaves its dash in an otherwise empty plate.
  if (placa.empty() || placa == "-") faltam += " - Dados da Placa. \n";
  // The state is judged by its name, which PesquisaUF clears and fills together with the key
  // CODUF.
  if (campo("NOMEUF").empty()) faltam += " - Dados da UF. \n";
  if (campo("RENAVAM").empty()) faltam += " - Dados do RENAVAM. \n";
  if (campo("DESCRICAO").empty()) faltam += " - Dados da Descrição. \n";
  if (Texto(edtCodMotorista).empty()) faltam += " - Dados do Motorista. \n";
  if (faltam.empty()) return true;
  API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam, TMensagem::TmAdvertencia);
  return false;
}

// True means stop: duplicates exist and the user declined to go on. No duplicates, or a confirmed
// question, gives false.
bool TForm_Cadastro_Veiculo::VerificaDuplicados(const char* campo, const std::string& valor, const char* texto,
                                                const char* pergunta) {
  TVeiculo busca;
  busca.SetFiltro(campo, qv::core::tcIgual, Variant(valor), {}, true);
  const auto achados = busca.BDToList();
  if (achados.empty()) return false;
  std::string lista;
  int n = 0;
  for (const auto& v : achados) {
    // Four vehicles are listed at most, while the message gives the full count: with six found it
    // says 6, lists four and ends with "ETC...". With exactly four the loop ends before this line
    // applies.
    if (n == 4) {
      lista += "\nETC...";
      break;
    }
    lista += "\nCod: " + v->GetCampo("CODIGOEXTERNO").AsString() + " - " + v->GetCampo("DESCRICAO").AsString();
    ++n;
  }
  const bool grava = API::Mensagem("Existem " + std::to_string(achados.size()) + texto + lista + "\n" + pergunta,
                                   TMensagem::TmConfirma);
  // The user is asked whether to save anyway, and the callers need to know whether to stop, so the
  // answer is turned round.
  return !grava;
}

bool TForm_Cadastro_Veiculo::VerificaPlacaDuplicadas(const std::string& placa) {
  // The text begins with a blank because it is joined directly to the count.
  return VerificaDuplicados("PLACA", placa, " veículos com a mesma placa",
                            "Deseja realmente gravar com a(s) placa(s) duplicada(s)?");
}

bool TForm_Cadastro_Veiculo::VerificaRenavamDuplicadas(const std::string& renavam) {
  return VerificaDuplicados("RENAVAM", renavam, " veículos com o mesmo renavam",
                            "Deseja realmente gravar com o(s) renavam(ns) duplicado(s)?");
}

void TForm_Cadastro_Veiculo::Incluir() {
  // Taking the focus away ends the typing in the current editor, so what it hands over on losing
  // the focus is in place before the checks read it.
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  // The check of the required fields comes first, so the duplicate searches run with a plate and a
  // RENAVAM to look for. Each throw leaves before the base insert, and the user has already seen a
  // message or answered a question.
  if (!ValidaDadosVeiculo()) throw qv::core::SilentAbort();
  if (VerificaPlacaDuplicadas(cdsDados.FieldByName("PLACA").AsString())) throw qv::core::SilentAbort();
  if (VerificaRenavamDuplicadas(cdsDados.FieldByName("RENAVAM").AsString())) throw qv::core::SilentAbort();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Cadastro_Veiculo::Gravar() {
  if (QWidget* foco = focusWidget()) foco->clearFocus();
  if (!ValidaDadosVeiculo()) throw qv::core::SilentAbort();
  // However the type was changed on the data page, the stored type holds while tyres are fitted.
  const auto codigo = cdsDados.FieldByName("CODIGO").AsInteger();
  // The stored type is read afresh from the database and compared with the one about to be saved.
  // A missing type counts as 0, so going from none to type 5 is a change too, though it is refused
  // only when tyres are fitted.
  TVeiculo gravado;
  if (codigo > 0 && gravado.Read(std::to_string(codigo)) &&
      gravado.GetCampo("CODTIPO").TryInt64().value_or(0) != cdsDados.FieldByName("CODTIPO").AsInteger())
    RecusaTrocaDeTipo();
  // The rows are linked to the vehicle by the base save (its key is known).
  TForm_heranca_cadastro_Ribbon::Gravar();
}

bool TForm_Cadastro_Veiculo::ValidaAnoFabricacao() {
  const int ano = QDate::currentDate().year();
  // The present year is still accepted: during 2024, 2024 passes and 2025 brings the warning.
  if (NumeroDe(Texto(edtAnoFab)) <= ano) return true;
  API::Mensagem("Ano superior ao ano atual:" + std::to_string(ano) + "!", TMensagem::TmAviso);
  VoltaFoco(edtAnoFab);
  return false;
}

bool TForm_Cadastro_Veiculo::ValidaAnoModelo() {
  // A model year may run one year ahead of the calendar: during 2024, 2025 passes and 2026 brings
  // the warning.
  const int proximo = QDate::currentDate().year() + 1;
  if (NumeroDe(Texto(edtAnoMod)) <= proximo) return true;
  API::Mensagem("Ano superior ao ano:" + std::to_string(proximo) + " !", TMensagem::TmAviso);
  VoltaFoco(edtAnoMod);
  return false;
}

// ---- look-ups ----

void TForm_Cadastro_Veiculo::PesquisaUF(bool botao) {
  // The state is cleared before the search, so a look-up left without a choice ends with no state
  // at all, and ValidaDadosVeiculo then reports it as missing.
  PoeCampo("CODUF", Variant::Null());
  PoeCampo("UF", Variant::Null());
  PoeCampo("NOMEUF", Variant::Null());
  const std::string uf = qv::text::Maiusculas(Texto(edtUF));
  std::unique_ptr<TClasseBase> estado;
  // The typed letters are put in upper case and sought in the local list, so "sp" finds SP without
  // opening a window. Locate also moves the cursor to the row that is then copied into the object.
  // Empty or unknown text, or the button, opens the pick window.
  if (!botao && !uf.empty() && cdsEstados.Active() && cdsEstados.Locate("UF", {Variant(uf)})) {
    estado = std::make_unique<TClasseBase>("TEstado");
    estado->ClientDatasetToObjeto(cdsEstados);
  } else {
    estado = TPesquisa::PesquisaClasse(std::make_unique<TClasseBase>("TEstado"), &cdsEstados);
  }
  if (!estado || estado->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    edtUF->setFocus();
    return;
  }
  PoeCampo("CODUF", estado->GetCampo("CODIGO"));
  PoeCampo("UF", estado->GetCampo("UF"));
  // The state's name as the cached table holds it.
  PoeCampo("NOMEUF", estado->GetCampo("NOME"));
  edtUF->setText(QString::fromStdString(estado->GetCampo("UF").AsString()));
}

void TForm_Cadastro_Veiculo::PesquisaMotorista(bool botao) {
  auto p = TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", NumeroDe(Texto(edtCodMotorista)), botao);
  if (!p) {
    edtCodMotorista->setFocus();
    return;
  }
  // CODMOTORISTA takes the record's key and CODEXTERNOMOTORISTA the code people type; the editor
  // shows the second. Keep the two apart when changing this, as both are whole numbers.
  PoeCampo("CODMOTORISTA", p->GetCampo("CODIGO"));
  PoeCampo("CODEXTERNOMOTORISTA", p->GetCampo("CODIGOEXTERNO"));
  PoeCampo("NOMEMOTORISTA", p->GetCampo("NOME"));
  edtCodMotorista->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_Cadastro_Veiculo::PesquisaProprietario(bool botao) {
  auto p = TPesquisa::PesquisaPessoaCodigo("TRANSPORTADOR", NumeroDe(Texto(edtCodProprietario)), botao);
  // ValidaDadosVeiculo does not ask for an owner, so a look-up without a choice leaves the owner's
  // fields as they were and does not hold the focus.
  if (!p) return;
  PoeCampo("CODPROPRIETARIO", p->GetCampo("CODIGO"));
  PoeCampo("CODEXPROPRIETARIO", p->GetCampo("CODIGOEXTERNO"));
  PoeCampo("NOMEPROPRIETARIO", p->GetCampo("NOME"));
  edtCodProprietario->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
}

void TForm_Cadastro_Veiculo::RecusaTrocaDeTipo() {
  // A vehicle being inserted passes without a query, as it has no stored key that tyres could
  // refer to. For a stored one the exception ends the caller's work, so neither the look-up nor
  // the save goes further.
  if (!Incluindo && HaPneusNoVeiculo(cdsDados.FieldByName("CODIGO").AsInteger()))
    throw qv::core::AppError(
        "Há Pneus vinculados a este veículo. Para prosseguir remova os Pneus que foram associados.");
}

void TForm_Cadastro_Veiculo::PesquisaTipoVeiculo(bool botao) {
  // Tyres stand on the type's positions: the type stays while any is fitted.
  if (cdsDados.Active() && !cdsDados.IsEmpty()) {
    // The user may already have typed another code when the refusal comes. The editor is set back
    // to the dataset's code, so with type 3 in the record and 7 typed it shows 3 again, and the
    // error is passed on to be displayed.
    try {
      RecusaTrocaDeTipo();
    } catch (...) {
      const auto* f = cdsDados.FindField("CODEXTIPO");
      edtCodTipo->setText(f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString());
      throw;
    }
  }
  std::unique_ptr<TClasseBase> tipo;
  const auto codigo = NumeroDe(Texto(edtCodTipo));
  if (!botao && codigo > 0) {
    auto busca = std::make_unique<TTipoVeiculo>();
    // The user types the external code, so the search filters on that field and not on the key.
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (busca->Read() && busca->GetCampo("CODIGO").TryInt64().value_or(0) > 0) tipo = std::move(busca);
  }
  if (!tipo) tipo = TPesquisa::PesquisaClasse(std::make_unique<TTipoVeiculo>());
  if (!tipo || tipo->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    // The two ways in end differently without a choice. Closing the window opened by the button
    // keeps the present type, while a typed code that leads to no type clears the key, code and
    // name together.
    if (!botao) {
      PoeCampo("CODTIPO", Variant::Null());
      PoeCampo("CODEXTIPO", Variant::Null());
      PoeCampo("NOMETIPO", Variant::Null());
      edtCodTipo->setFocus();
    }
    return;
  }
  PoeCampo("CODTIPO", tipo->GetCampo("CODIGO"));
  PoeCampo("CODEXTIPO", tipo->GetCampo("CODIGOEXTERNO"));
  PoeCampo("NOMETIPO", tipo->GetCampo("DESCRICAO"));
  edtCodTipo->setText(QString::fromStdString(tipo->GetCampo("CODIGOEXTERNO").AsString()));
  // A stored vehicle's tyres follow the type it is saved with.
  if (!Incluindo && ObjetoEdit) {
    // ObjetoEdit still holds the type the vehicle was opened with. The panel keeps that one, and
    // the third argument tells it that another is chosen: with 2 saved and 5 picked it gets 2 and
    // true, and picking 2 again gives 2 and false.
    const auto salvo = ObjetoEdit->GetCampo("CODTIPO").TryInt64().value_or(0);
    const auto novo = tipo->GetCampo("CODIGO").TryInt64().value_or(0);
    pnlPneus->SetVeiculo(cdsDados.FieldByName("CODIGO").AsInteger(), salvo, novo != salvo);
    pnlPneus->Desenha();
  }
}

// ---- linked vehicles ----

void TForm_Cadastro_Veiculo::MostraGrupoVinculo(bool mostra) {
  // The page has two states that exclude each other: entering a plate, with its box, Gravar and
  // Cancelar, or the list with Adicionar and Excluir. The grid is disabled during entry so that no
  // other row can be picked while one is open.
  grpPlacaVinculo->setVisible(mostra);
  btnGravar->setVisible(mostra);
  btnCancelar->setVisible(mostra);
  btnAdicionar->setVisible(!mostra);
  btnExcluir->setVisible(!mostra);
  if (auto* grade = tsVinculados->findChild<QTableView*>(QStringLiteral("cxGridVinculados"))) grade->setEnabled(!mostra);
}

void TForm_Cadastro_Veiculo::AdicionarVinculo() {
  MostraGrupoVinculo(true);
  edtPlacaVinculo->clear();
  // The blank row stays open until GravarVinculo posts it or CancelarVinculo drops it.
  cdsItens.Append();
  edtPlacaVinculo->setFocus();
}

void TForm_Cadastro_Veiculo::PesquisaVinculo(bool botao) {
  // The open row is dropped first, so the later search for a duplicate sees posted links only.
  // Each way out below appends a row again, because the page is still in its entry state and
  // GravarVinculo needs an open row.
  if (cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit) cdsItens.Cancel();
  auto busca = std::make_unique<TVeiculo>();
  // A vehicle cannot be linked to itself.
  if (!Incluindo)
    busca->SetFiltro("PLACA", qv::core::tcDiferente, cdsDados.FieldByName("PLACA").Value(), {}, true);
  std::unique_ptr<TClasseBase> escolhido;
  if (botao) {
    escolhido = TPesquisa::PesquisaClasse(std::move(busca));
  } else {
    busca->SetFiltro("PLACA", qv::core::tcIgual, Variant(qv::text::Maiusculas(Texto(edtPlacaVinculo))));
    if (busca->Read() && busca->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
      escolhido = std::move(busca);
    } else {
      // The first object carries the filter for the typed plate, which found nothing. The pick
      // window gets a new one without that filter, so it can offer other vehicles.
      auto outra = std::make_unique<TVeiculo>();
      if (!Incluindo)
        outra->SetFiltro("PLACA", qv::core::tcDiferente, cdsDados.FieldByName("PLACA").Value(), {}, true);
      escolhido = TPesquisa::PesquisaClasse(std::move(outra));
    }
  }
  const Variant codigo = escolhido ? escolhido->GetCampo("CODIGO") : Variant();
  // No choice and a record without a key both count as 0 here and end with a new blank row, ready
  // for another plate.
  if (codigo.TryInt64().value_or(0) <= 0) {
    cdsItens.Append();
    return;
  }
  // When the vehicle is already linked, Locate leaves the cursor on its row; the Append after the
  // message moves to a blank row, so the existing link is not overwritten.
  if (cdsItens.Locate("CODVEICULOV", {codigo})) {
    API::Mensagem("Este veículo já foi vinculado ", TMensagem::TmAdvertencia);
    cdsItens.Append();
    return;
  }
  cdsItens.Append();
  cdsItens.FieldByName("CODVEICULOV").SetValue(codigo);
  cdsItens.FieldByName("PLACA").SetValue(escolhido->GetCampo("PLACA"));
  cdsItens.FieldByName("DESCRICAO").SetValue(escolhido->GetCampo("DESCRICAO"));
  // A vehicle picked in the window is posted at once. One found by its typed plate stays open, so
  // the user can confirm it with Gravar or drop it with Cancelar.
  if (botao) GravarVinculo();
}

void TForm_Cadastro_Veiculo::GravarVinculo() {
  if (cdsItens.State() != DataSetState::dsInsert && cdsItens.State() != DataSetState::dsEdit) return;
  // PesquisaVinculo leaves a blank row open when it ends without a vehicle, and this stops such a
  // row from being posted as a link to nothing.
  if (cdsItens.FieldByName("CODVEICULOV").IsNull()) {
    API::Mensagem("Escolha um veículo ou use o botão cancelar!", TMensagem::TmAdvertencia);
    return;
  }
  // Posting puts the link in the local dataset; the database gets it when the vehicle itself is
  // saved.
  cdsItens.Post();
  MostraGrupoVinculo(false);
}

void TForm_Cadastro_Veiculo::CancelarVinculo() {
  if (cdsItens.State() == DataSetState::dsInsert || cdsItens.State() == DataSetState::dsEdit) cdsItens.Cancel();
  MostraGrupoVinculo(false);
}

void TForm_Cadastro_Veiculo::ExcluirVinculo() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  // The link leaves the local rows here, and the stored ones are dealt with when the vehicle is
  // saved.
  cdsItens.Delete();
  cdsItens.First();
}

}  // namespace qv::frota
