/*
 * Builds the windows in which a vehicle's fuellings, oil changes, tolls and fines are entered, on
 * a shared base form that holds the search list (cdsPesquisa) and the record on screen (cdsDados).
 * Each constructor gives the base its record class, defines the list's columns and lays out
 * editors tied to fields of cdsDados. Inserindo then puts the defaults into a new record, and
 * PodeGravar, for fuellings and oil changes, answers whether the save may go on. The fines window
 * also has boxes tied to no field (driver, municipality and CEP codes): its look-ups carry values
 * from them to the record through Grava, and Inserindo and Editando refresh them by hand.
 */
#include "fleet/janelas/Form_Cadastro_LancamentosVeiculo.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/BuscaCEP.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Cep.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::DbTimeEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::Variant;
using Placa = TForm_LancamentoVeiculo::PlacaDesconhecida;

namespace {

// Rows of one field of the data page: a caption and its editor, two to a row.
class GradeCampos {
 public:
  // Installs a new grid as the page's layout, so the page must not have a layout yet. Qt's parent
  // owns the grid, which is why a GradeCampos can be a local that ends with the constructor.
  explicit GradeCampos(QWidget* pagina) : g_(new QGridLayout(pagina)) {}
  // For a grid that already belongs to a group box; positions start at row 0, column 0, so the
  // grid should be empty.
  explicit GradeCampos(QGridLayout* g) : g_(g) {}
  // span counts the grid columns of the editor alone; the caption takes one more.
  void Campo(const char* rotulo, QWidget* editor, int span = 1) {
    Poe(rotulo);
    g_->addWidget(editor, linha_, coluna_ + 1, 1, span);
    Avanca(span);
  }
  // With the default span of 3 the caption and its boxes fill a whole row of four columns.
  void Campo(const char* rotulo, QLayout* editores, int span = 3) {
    QLabel* legenda = Poe(rotulo);
    // The caption names the row's first box (a code typed, its name beside it read-only).
    if (editores->count() > 0) legenda->setBuddy(editores->itemAt(0)->widget());
    g_->addLayout(editores, linha_, coluna_ + 1, 1, span);
    Avanca(span);
  }
  // Call it after the last field: the empty row below takes the spare height, so the fields stay
  // together at the top of the page.
  void Fim() { g_->setRowStretch(linha_ + 1, 1); }

 private:
  QLabel* Poe(const char* rotulo) {
    // A caption needs a column for its editor too. After an editor of span 2 the next free column
    // is 3, the last one, so the caption starts a new row instead.
    if (coluna_ > 0 && coluna_ + 1 >= 4) NovaLinha();
    auto* legenda = new QLabel(QString::fromUtf8(rotulo));
    g_->addWidget(legenda, linha_, coluna_);
    return legenda;
  }
  // Two plain fields move the column 0, 2, 4 and the row closes at 4; one field of span 3 goes
  // from 0 to 4 and closes it at once.
  void Avanca(int span) {
    coluna_ += 1 + span;
    if (coluna_ >= 4) NovaLinha();
  }
  void NovaLinha() {
    ++linha_;
    coluna_ = 0;
  }
  QGridLayout* g_;
  int linha_ = 0;
  int coluna_ = 0;
};

// What the window shows and another record writes (the vehicle's km, the code): shut in look, as the
// user sees it can't be typed in.
template <class E>
E* SomenteLeitura(const char* nome, qv::data::DataSet& ds, const char* campo) {
  auto* e = EditorLigado<E>(nome, ds, campo);
  qv::core::gui::Sombreia(e, false);
  // Keeps both the Tab key and a click from putting the cursor in the box.
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Turns a constant table into a data set a combo can look up. The field definitions must come
// before CreateDataSet, and the rows after it. Call it once for each data set, or the definitions
// would be added again.
template <std::size_t N>
void PreencheCodigos(qv::data::DataSet& ds, const std::array<CodigoMulta, N>& codigos) {
  ds.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  ds.AddFieldDef("DESCRICAO", qv::core::ftString, 80);
  ds.CreateDataSet();
  for (const auto& c : codigos) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(Variant(c.codigo));
    ds.FieldByName("DESCRICAO").SetValue(Variant(std::string(c.texto)));
    ds.Post();
  }
}

// The combo shows DESCRICAO and the record keeps CODIGO: choosing "Diesel" puts 4 in the
// fuelling's COMBUSTIVEL. The combo is given the list's address, so the list has to live as long
// as the window; the callers pass members of the form.
DbLookupCombo* ComboCodigos(const char* nome, qv::data::DataSet& dados, const char* campo, qv::data::DataSet& lista) {
  auto* c = EditorLigado<DbLookupCombo>(nome, dados, campo);
  c->SetLookup(&lista, "CODIGO", "DESCRICAO");
  return c;
}

TButtonEdit* EditorDeCodigo(const char* nome) {
  auto* e = new TButtonEdit;
  e->setObjectName(QString::fromLatin1(nome));
  // Digits only, with the empty text also accepted so that a code can be erased. The validator is
  // a child of the editor and is deleted with it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}

// These numbers are what the fuelling record stores. Add new fuels with new numbers; renumbering
// one would change the meaning of records already saved.
constexpr std::array<CodigoMulta, 6> kCombustiveis{{{1, "Gasolina"},
                                                    {2, "Gasolina Aditivada"},
                                                    {3, "Álcool"},
                                                    {4, "Diesel"},
                                                    {5, "Gás natural"},
                                                    {6, "Arla"}}};

}  // namespace

// ---- fuellings ----

TForm_Cadastro_Abastecimento::TForm_Cadastro_Abastecimento(QWidget* parent)
    : TForm_LancamentoVeiculo(parent, "TAbastecimento", Placa::Falha) {
  setObjectName(QStringLiteral("Form_Cadastro_Abastecimento"));
  setWindowTitle(QStringLiteral("Abastecimentos"));
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"DTABASTEC", qv::core::ftDate, 0, "Data. Abast"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"NOMEFORNECEDOR", qv::core::ftString, 80, "Fornecedor"},
                                           {"KMVEICULO", qv::core::ftFloat, 0, "KM"},
                                           {"LITRAGEM", qv::core::ftFloat, 0, "Volume Abast."},
                                           {"VALOTOTAL", qv::core::ftCurrency, 0, "Valor Total"}});
  // The reference date comes from GetDataServidor here, while the oil change list uses Date::Hoje.
  FiltroPeriodo("Filtra por data", "DTABASTEC", 7, qv::reports::TConsulta().GetDataServidor());
  // Filled before the combo below is built on it.
  PreencheCodigos(cdsCombustivel, kCombustiveis);

  GradeCampos g(PaginaDados());
  g.Campo("Código", SomenteLeitura<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO"));
  g.Campo("Data Lançamento", SomenteLeitura<DbEdit>("edtDataLancamento", cdsDados, "DTLANCAMENTO"));
  g.Campo("Placa", LinhaPlaca());
  // Three distances meet on this page: KMVEICULOATUAL and KMPROXMANUTENCAO are shown only, while
  // KMVEICULO is typed for this fuelling and is the one PodeGravar checks.
  g.Campo("KM Atual", SomenteLeitura<DbNumberEdit>("edtKmAtual", cdsDados, "KMVEICULOATUAL"));
  g.Campo("Km Próx Manutenção", SomenteLeitura<DbNumberEdit>("edtKmProxManutencao", cdsDados, "KMPROXMANUTENCAO"));
  g.Campo("Data Abastecimento", EditorLigado<DbDateEdit>("edtDataAbastecimento", cdsDados, "DTABASTEC"));
  g.Campo("KM Veículo", EditorLigado<DbNumberEdit>("edtKm", cdsDados, "KMVEICULO"));
  g.Campo("Litragem", EditorLigado<DbNumberEdit>("edtLitragem", cdsDados, "LITRAGEM"));
  // The fuelling's total is the field VALOTOTAL, the same name as in the list above; the toll's is
  // VALORTOTAL. The two are not interchangeable.
  g.Campo("Valor Total", EditorLigado<DbNumberEdit>("edtValorTotal", cdsDados, "VALOTOTAL"));
  g.Campo("Combustível", ComboCodigos("cmbCombustivel", cdsDados, "COMBUSTIVEL", cdsCombustivel));
  g.Campo("Fornecedor", LinhaFornecedor());
  g.Fim();
}

void TForm_Cadastro_Abastecimento::Inserindo() {
  // The base goes first, so the dates written below are not undone by its own preparation of the
  // record.
  TForm_LancamentoVeiculo::Inserindo();
  Grava("DTLANCAMENTO", Variant(qv::data::Date::Hoje()));
  Grava("DTABASTEC", Variant(qv::data::Date::Hoje()));
}

// The maintenance notice only informs: it compares the typed distance with the next maintenance
// and the save goes on after it. What can refuse the save is the answer of ConfirmaKmMenor.
bool TForm_Cadastro_Abastecimento::PodeGravar() {
  if (EmPeriodoManutencao(cdsDados.FieldByName("KMVEICULO").AsFloat(),
                          cdsDados.FieldByName("KMPROXMANUTENCAO").AsFloat()))
    API::Mensagem(kAvisoManutencao, TMensagem::TmAviso);
  return ConfirmaKmMenor("KMVEICULO");
}

// ---- oil changes ----

TForm_Cadastro_TrocaOleo::TForm_Cadastro_TrocaOleo(QWidget* parent)
    : TForm_LancamentoVeiculo(parent, "TTrocaOleo", Placa::Falha) {
  setObjectName(QStringLiteral("Form_Cadastro_TrocaOleo"));
  setWindowTitle(QStringLiteral("Troca de Óleo"));
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"DTTROCA", qv::core::ftDate, 0, "Data Troca"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"DESCRICAOVEIC", qv::core::ftString, 50, "Veículo"},
                                           {"KMVEICULO", qv::core::ftFloat, 0, "KM Veículo"}});
  FiltroPeriodo("Filtra por Data", "DTTROCA", 30, qv::data::Date::Hoje());

  GradeCampos g(PaginaDados());
  // Here the code on screen is CODIGO itself; the fuelling and toll windows show CODIGOEXTERNO.
  g.Campo("Código", SomenteLeitura<DbEdit>("edtCodigo", cdsDados, "CODIGO"));
  g.Campo("Data Lançamento", SomenteLeitura<DbEdit>("edtDataLancamento", cdsDados, "DTLANCAMENTO"));
  g.Campo("Placa", LinhaPlaca());
  g.Campo("KM Atual", SomenteLeitura<DbNumberEdit>("edtKmAtual", cdsDados, "KMVEICULOATUAL"));
  g.Campo("Data Troca", EditorLigado<DbDateEdit>("edtDataTroca", cdsDados, "DTTROCA"));
  auto* tipo = EditorLigado<DbEdit>("edtTipoOleo", cdsDados, "TIPOOLEO");
  // The box takes no more than 20 characters.
  tipo->setMaxLength(20);
  g.Campo("Tipo de Óleo", tipo);
  g.Campo("KM", EditorLigado<DbNumberEdit>("edtKm", cdsDados, "KMVEICULO"));
  g.Fim();
}

void TForm_Cadastro_TrocaOleo::Inserindo() {
  TForm_LancamentoVeiculo::Inserindo();
  // Shown until the save, which takes the server's date.
  Grava("DTLANCAMENTO", Variant(qv::data::Date::Hoje()));
  Grava("DTTROCA", Variant(qv::data::Date::Hoje()));
  // Comes last, so that the cursor ends on the plate whatever the base did with the focus.
  edtPlaca->setFocus();
}

// Only the distance is confirmed; the maintenance notice belongs to fuellings.
bool TForm_Cadastro_TrocaOleo::PodeGravar() { return ConfirmaKmMenor("KMVEICULO"); }

// ---- tolls ----

TForm_Cadastro_Pedagio::TForm_Cadastro_Pedagio(QWidget* parent)
    : TForm_LancamentoVeiculo(parent, "TPedagio", Placa::AbrePesquisa) {
  setObjectName(QStringLiteral("Form_Cadastro_Pedagio"));
  setWindowTitle(QStringLiteral("Pedágio"));
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"DATA", qv::core::ftDate, 0, "Data"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"DESCRICAOVEIC", qv::core::ftString, 50, "Descrição"},
                                           {"VALORTOTAL", qv::core::ftCurrency, 0, "Valor Total"}});
  GradeCampos g(PaginaDados());
  g.Campo("Código", SomenteLeitura<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO"));
  g.Campo("Placa", LinhaPlaca());
  g.Campo("Fornecedor", LinhaFornecedor());
  g.Campo("Data do Pedágio", EditorLigado<DbDateEdit>("edtData", cdsDados, "DATA"));
  g.Campo("Valor Total", EditorLigado<DbNumberEdit>("edtValorTotal", cdsDados, "VALORTOTAL"));
  g.Fim();
}

void TForm_Cadastro_Pedagio::Inserindo() {
  TForm_LancamentoVeiculo::Inserindo();
  Grava("DATA", Variant(qv::data::Date::Hoje()));
}

// ---- fines ----

TForm_Cadastro_Multa::TForm_Cadastro_Multa(QWidget* parent)
    : TForm_LancamentoVeiculo(parent, "TMulta", Placa::AbrePesquisa, {"PLACA", "DESCRICAOVEICULO"}) {
  // The base also receives the names PLACA and DESCRICAOVEICULO, because the fine's record names
  // the vehicle's description differently from the DESCRICAOVEIC seen in the oil change and toll
  // lists.
  setObjectName(QStringLiteral("Form_Cadastro_Multa"));
  setWindowTitle(QStringLiteral("Cadastro Multa"));
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"DESCRICAOMULTA", qv::core::ftString, 80, "Descrição"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"NOMEMOTORISTA", qv::core::ftString, 60, "Motorista"},
                                           {"DATAMULTA", qv::core::ftDate, 0, "Data Multa"},
                                           {"HORAMULTA", qv::core::ftTime, 0, "Hora"},
                                           {"VALORMULTA", qv::core::ftCurrency, 0, "Valor"}});
  // The three code lists are filled before the combos further down look them up.
  PreencheCodigos(cdsClassificacao, kClassificacoesMulta);
  PreencheCodigos(cdsReconhecimento, kReconhecimentosCondutor);
  PreencheCodigos(cdsResponsavel, kResponsaveisPagamentoMulta);

  auto* v = new QVBoxLayout(PaginaDados());
  auto* topo = new QHBoxLayout;
  auto* veiculo = new QGroupBox(QStringLiteral("Veículo"));
  GradeCampos gv(new QGridLayout(veiculo));
  gv.Campo("Placa", LinhaPlaca());
  auto* motorista = new QGroupBox(QStringLiteral("Motorista"));
  GradeCampos gm(new QGridLayout(motorista));
  edtCodMotorista = EditorDeCodigo("edtCodMotorista");
  // Both ways into the look-up end in PesquisaMotorista: false for a typed code, true for the
  // button. The button's slot runs inside guarded, so that an error raised by the search does not
  // travel up through Qt's event loop.
  qv::core::gui::AoInformarCodigo(edtCodMotorista, [this] { PesquisaMotorista(false); });
  connect(edtCodMotorista, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaMotorista(true); }); });
  auto* lm = new QHBoxLayout;
  lm->addWidget(edtCodMotorista);
  lm->addWidget(SomenteLeitura<DbEdit>("edtNomeMotorista", cdsDados, "NOMEMOTORISTA"), 1);
  gm.Campo("Motorista", lm);
  topo->addWidget(veiculo, 1);
  topo->addWidget(motorista, 1);
  v->addLayout(topo);

  auto* dados = new QGroupBox(QStringLiteral("Dados Multa"));
  auto* gd = new QGridLayout(dados);
  GradeCampos g(gd);
  g.Campo("Descrição", EditorLigado<DbEdit>("edtDescricaoMulta", cdsDados, "DESCRICAOMULTA"), 3);
  g.Campo("Data Multa", EditorLigado<DbDateEdit>("edtDataMulta", cdsDados, "DATAMULTA"));
  g.Campo("Hora Multa", EditorLigado<DbTimeEdit>("edtHoraMulta", cdsDados, "HORAMULTA"));
  g.Campo("Classificação", ComboCodigos("cmbClassificacao", cdsDados, "CLASSIFICACAOMULTA", cdsClassificacao));
  g.Campo("Pontos", EditorLigado<DbNumberEdit>("edtPontos", cdsDados, "PONTOSMULTA"));
  g.Campo("Valor Multa", EditorLigado<DbNumberEdit>("edtValorMulta", cdsDados, "VALORMULTA"));
  g.Campo("Vencimento", EditorLigado<DbDateEdit>("edtVencimento", cdsDados, "VENCIMENTOMULTA"));
  g.Campo("Situação Reconhecimento",
          ComboCodigos("cmbReconhecimento", cdsDados, "SITURECONHECIMCOND", cdsReconhecimento), 3);
  g.Campo("Forma Recebimento", EditorLigado<DbEdit>("edtFormaRecebimento", cdsDados, "FORMARECEBMULTA"));
  g.Campo("Data Recebimento", EditorLigado<DbDateEdit>("edtDataRecebimento", cdsDados, "DATARECEBMULTA"));
  g.Campo("Responsável Pagamento", ComboCodigos("cmbResponsavel", cdsDados, "RESPONPAGMULTA", cdsResponsavel));
  g.Campo("Envio Recurso", EditorLigado<DbDateEdit>("edtEnvioRecurso", cdsDados, "DATAENVRECURSOMULTA"));
  g.Campo("Retorno Recurso", EditorLigado<DbDateEdit>("edtRetornoRecurso", cdsDados, "DATARETRECURSOMULTA"));
  v->addWidget(dados);

  auto* local = new QGroupBox(QStringLiteral("Local Multa"));
  GradeCampos gl(new QGridLayout(local));
  edtCodMunicipio = EditorDeCodigo("edtCodMunicipio");
  qv::core::gui::AoInformarCodigo(edtCodMunicipio, [this] { PesquisaMunicipio(false); });
  connect(edtCodMunicipio, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaMunicipio(true); }); });
  gl.Campo("Cód. IBGE", edtCodMunicipio);
  gl.Campo("Cidade", SomenteLeitura<DbEdit>("edtCidade", cdsDados, "NOMEMUNICIPIOLOCALMULTA"));
  gl.Campo("UF", SomenteLeitura<DbEdit>("edtUF", cdsDados, "UFMUNICIPIOLOCALMULTA"));
  gl.Campo("Endereço", EditorLigado<DbEdit>("edtEndereco", cdsDados, "ENDERECOLOCALMULTA"));
  gl.Campo("Bairro", EditorLigado<DbEdit>("edtBairro", cdsDados, "BAIRROLOCALMULTA"));
  edtCep = new TButtonEdit;
  edtCep->setObjectName(QStringLiteral("edtCep"));
  // Each 9 demands a digit, so Qt raises neither returnPressed nor editingFinished until all eight
  // are typed. text() returns the hyphen too, which is why PesquisaCep strips the mask before
  // searching.
  edtCep->setInputMask(QStringLiteral("99999-999;_"));
  connect(edtCep, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { PesquisaCep(false); }); });
  connect(edtCep, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaCep(true); }); });
  // The CEP box is not tied to a field, so its text is carried to the record here. Merely leaving
  // the box while browsing must not write, hence the test of the state. On Enter this runs after
  // the look-up and stores what the box shows by then.
  connect(edtCep, &QLineEdit::editingFinished, this, [this] {
    if (cdsDados.Active() && cdsDados.State() != qv::data::DataSetState::dsBrowse)
      Grava("CEPLOCALMULTA", Variant(edtCep->text().toStdString()));
  });
  gl.Campo("CEP", edtCep);
  v->addWidget(local);
  v->addStretch();
}

void TForm_Cadastro_Multa::Inserindo() {
  TForm_LancamentoVeiculo::Inserindo();
  // The clock is read once, so that hour, minute and second belong to the same instant.
  const auto agora = QDateTime::currentDateTime();
  Grava("DATAMULTA", Variant(qv::data::Date::Hoje()));
  Grava("HORAMULTA", Variant(qv::data::Time(agora.time().hour(), agora.time().minute(), agora.time().second())));
  Grava("VENCIMENTOMULTA", Variant(qv::data::Date::Hoje()));
  // These boxes don't follow cdsDados; without this they would still show the codes of the record
  // seen before.
  for (auto* e : {edtCodMotorista, edtCodMunicipio, edtCep}) e->clear();
  // The editor is found by the object name given in the constructor. If that name changes, the
  // focus simply stays where it was, with no error.
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricaoMulta"))) d->setFocus();
}

void TForm_Cadastro_Multa::Editando() {
  TForm_LancamentoVeiculo::Editando();
  // A field that is absent or null becomes an empty text, so the box is emptied rather than left
  // with the previous record's value.
  auto texto = [this](const char* campo) {
    const auto* f = cdsDados.FindField(campo);
    return f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString();
  };
  // The box shows the driver's CODIGOEXTERNO, the code the user types, and not CODMOTORISTA, which
  // the look-up fills as well.
  edtCodMotorista->setText(texto("CODIGOEXTERNO"));
  edtCodMunicipio->setText(texto("CODMUNICIPIOLOCALMULTA"));
  edtCep->setText(texto("CEPLOCALMULTA"));
  if (auto* d = findChild<QWidget*>(QStringLiteral("edtDescricaoMulta"))) d->setFocus();
}

void TForm_Cadastro_Multa::PesquisaMotorista(bool botao) {
  PesquisaPessoa("FUNCIONARIO", edtCodMotorista, botao, "CODMOTORISTA", "CODIGOEXTERNO", "NOMEMOTORISTA");
}

// The old code and name are dropped before the search, so a cancelled or failed look-up leaves the
// fine with municipality 0 and no name. A typed code is read directly; if it isn't found, the
// look-up window opens, as it does at once for the button. An empty or zero code opens nothing and
// just clears the box.
void TForm_Cadastro_Multa::PesquisaMunicipio(bool botao) {
  Grava("CODMUNICIPIOLOCALMULTA", Variant(0));
  Grava("NOMEMUNICIPIOLOCALMULTA", Variant::Null());
  const auto codigo = CodigoDigitado(edtCodMunicipio->text());
  std::unique_ptr<qv::core::TClasseBase> m;
  if (!botao && codigo > 0) {
    auto busca = qv::core::TRegistroClasses::CriaOuGenerica("TMunicipio");
    if (busca->Read(std::to_string(codigo))) m = std::move(busca);
  }
  if (!m && (botao || codigo > 0)) m = TPesquisa::PesquisaMunicipio({});
  if (!m) {
    edtCodMunicipio->clear();
    return;
  }
  Grava("CODMUNICIPIOLOCALMULTA", m->GetCampo("CODIGO"));
  Grava("NOMEMUNICIPIOLOCALMULTA", m->GetCampo("NOME"));
  Grava("UFMUNICIPIOLOCALMULTA", m->GetCampo("UF"));
  // Rewritten because the user may have picked a municipality other than the one typed.
  edtCodMunicipio->setText(QString::fromStdString(m->GetCampo("CODIGO").AsString()));
  if (auto* b = findChild<QWidget*>(QStringLiteral("edtBairro"))) b->setFocus();
}

// The button opens the address search without asking. Enter asks first, then searches for the
// typed CEP and takes the first address returned. When nothing is found, or the user declines, the
// record stays as it was.
void TForm_Cadastro_Multa::PesquisaCep(bool botao) {
  std::unique_ptr<qv::core::TEndereco> achado;
  if (botao) {
    achado = qv::core::gui::TForm_BuscaCEP::BuscaCEP();
  } else {
    const std::string cep = qv::core::API::RemoveMascara(edtCep->text().toStdString());
    if (cep.empty() || !API::Mensagem("Deseja buscar o endereço para o CEP informado?", TMensagem::TmConfirma))
      return;
    qv::core::TCep busca;
    // The address is moved out because busca ends with this block, while achado is used below.
    if (busca.BuscaCEP(cep) && !busca.Endereco.empty()) achado = std::move(busca.Endereco.front());
  }
  if (!achado) return;
  const auto e = qv::core::EnderecoParaGravar(*achado);
  Grava("CEPLOCALMULTA", Variant(e.CEP));
  // Street and district are written only when the address brings them, so what was typed survives
  // a CEP without them. The municipality's fields are replaced in any case.
  if (e.Logradouro) Grava("ENDERECOLOCALMULTA", Variant(*e.Logradouro));
  if (e.Bairro) Grava("BAIRROLOCALMULTA", Variant(*e.Bairro));
  Grava("NOMEMUNICIPIOLOCALMULTA", Variant(e.Municipio));
  Grava("CODMUNICIPIOLOCALMULTA", Variant(e.CodigoMunicipio));
  Grava("UFMUNICIPIOLOCALMULTA", Variant(e.UF));
  // setText doesn't raise editingFinished, so the record gets its CEP from the Grava above, and
  // the box is updated separately.
  edtCep->setText(QString::fromStdString(e.CEP));
  // A municipality without a code shows as an empty box instead of 0.
  edtCodMunicipio->setText(e.CodigoMunicipio > 0 ? QString::number(e.CodigoMunicipio) : QString());
  // A town's general code leaves the street to be typed.
  const auto proximo = e.Geral() ? QStringLiteral("edtEndereco") : QStringLiteral("edtBairro");
  if (auto* b = findChild<QWidget*>(proximo)) b->setFocus();
}

}  // namespace qv::frota
