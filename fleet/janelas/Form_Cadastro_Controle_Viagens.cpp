/*
 * Lets the user search, type, save, invoice and turn into a CT-e a vehicle trip, kept as one
 * header row plus eight item grids in memory. The constructor creates the datasets before the
 * widgets that bind to them. Each grid line goes through open, look-up or typing, and post.
 * Posting feeds cached sums, from which CalculaTotais writes the header's totals. Nothing reaches
 * the trip object until Gravar posts the header and hands the grids over together. The CT-e and
 * invoicing actions work on the selected search row and read the trip again first.
 */
#include "fleet/janelas/Form_Cadastro_Controle_Viagens.h"

#include <QComboBox>

#include <algorithm>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/janelas/CTeXML.h"
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/cte/modelo/CTeEmMontagem.h"
#include "fleet/cte/CTeViagem.h"
#include "fleet/records/Frota.h"
#include "fleet/janelas/Form_FaturamentoControleViagens.h"
#include "fleet/records/ControleViagens.h"
#include "fleet/records/LancamentosVeiculo.h"
#include "fleet/records/Veiculo.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"
#include "reports/ConsultaViagens.h"

namespace qv::frota {

using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;

namespace viagens_detail {

// Both the window's object name and the key under which the "Faturar" permission is checked, so
// renaming it also changes which right is looked up.
constexpr const char* kJanela = "Form_Cadastro_Controle_Viagens";

// Trimmed, so a field holding only blanks is empty to the callers that test it. A null editor
// gives the same empty string.
std::string TextoDe(const QLineEdit* e) { return e ? std::string(qv::text::Apara(e->text().toStdString())) : std::string(); }

// The CT-e's unit code of an NF-e commercial unit: its position in the CT-e's list, units ("UN", 3)
// for any other.
int UnidadeCTe(std::string_view unidade) {
  // The index is the code stored in a goods line's UNIDADE (M3 is 0, KG is 1, UN is 3), so the
  // order must not change.
  static constexpr std::string_view kUnidades[] = {"M3", "KG", "TON", "UN", "LT", "MMBTU"};
  // Trimmed and upper-cased first, so " kg " from an XML matches "KG" and gives 1.
  const std::string u = qv::text::Maiusculas(qv::text::Apara(unidade));
  // The bound is the array's length written by hand: a unit added to the list needs it raised too.
  for (int i = 0; i < 6; ++i)
    if (u == kUnidades[i]) return i;
  // A unit outside the list, such as "CX", is taken as UN.
  return 3;
}

// A value that cannot be read as an integer counts as 0, which is why callers test "<= 0" or "> 0"
// to tell whether a record was found or a link exists.
std::int64_t InteiroDe(const TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).TryInt64().value_or(0); }

// Digits, backspace and Enter only.
void SoDigitosEm(QLineEdit* e) {
  // The pattern also accepts an empty text. Qt emits returnPressed only for acceptable input, and
  // the toll's code box relies on Enter while empty. The editor is the validator's parent and
  // deletes it.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// Captions carry accents and are read as UTF-8; the object names are plain ASCII, hence fromLatin1
// for those.
QLabel* RotuloDe(const char* texto) { return new QLabel(QString::fromUtf8(texto)); }

QString Dinheiro(Currency c) { return QString::fromStdString(c.Formata(2)); }

// For values the window computes or looks up: out of the tab order and not typed into, so their
// text changes only when the code sets it.
QLineEdit* SoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// Insert or edit means that the current row has not been posted yet.
bool EmEdicao(const qv::data::DataSet& ds) {
  return ds.State() == DataSetState::dsInsert || ds.State() == DataSetState::dsEdit;
}

// Walks the dataset itself, so its current row moves to the end; do not call it while a line of
// that dataset is being typed. An inactive dataset sums to zero.
Currency Soma(qv::data::DataSet& ds, const char* campo) {
  Currency soma;
  if (!ds.Active()) return soma;
  for (ds.First(); !ds.Eof(); ds.Next()) soma += ds.FieldByName(campo).AsCurrency();
  return soma;
}

// An item grid's rows: the item class's fields plus the window's own.
void CriaGrade(qv::data::DataSet& ds, const char* classe,
               std::initializer_list<std::pair<const char*, qv::core::TFieldType>> extras = {}) {
  // The class's fields are first created in a scratch dataset and copied as definitions, because
  // the window's extra fields have to be added before CreateDataSet fixes the structure.
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  qv::data::DataSet modelo;
  objeto->CriaCamposCDS(modelo, true);
  for (const auto& d : modelo.FieldDefs()) ds.AddFieldDef(d.Name, d.DataType, d.Size, false);
  // Text extras get 60 characters; the other types need no size.
  for (const auto& [nome, tipo] : extras) ds.AddFieldDef(nome, tipo, tipo == qv::core::ftString ? 60 : 0, false);
  ds.CreateDataSet();
  // The class's display formats on its own fields.
  objeto->CriaCamposCDS(ds, true);
}

}  // namespace viagens_detail

using namespace viagens_detail;

// Whether a line is open is read from the dataset's state and not from a flag, so a Post or Cancel
// made anywhere closes it. The buttons do not follow by themselves: MostraGrupo has to be called
// as well.
bool TForm_Cadastro_Controle_Viagens::Grade::Aberta() const { return EmEdicao(cds); }

// The order matters: search columns, fixed lists and item datasets first, then the pages whose
// editors and table models bind to them, and last the closing of the editor groups, which exist
// only once the pages are built.
TForm_Cadastro_Controle_Viagens::TForm_Cadastro_Controle_Viagens(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QString::fromLatin1(kJanela));
  setWindowTitle(QStringLiteral("Controle de Viagens"));
  // The window frees itself when closed, so no code may use it after close() has taken effect.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TControleViagens";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCONTROLEVIAGENS";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // CarregaPesquisa fills this dataset by position: the columns down to MERCADORIAPROPRIA follow
  // the order of the query's result, and FATURADOTEXTO must stay last because its "Sim"/"Não" is
  // appended after them.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                           {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                           {"PLACA", qv::core::ftString, 10, "Placa"},
                                           {"DATA", qv::core::ftDate, 0, "Data"},
                                           {"CODFORNECEDOR", qv::core::ftInteger, 0, "Cód. Cliente", false},
                                           {"NOMEFORNECEDOR", qv::core::ftString, 60, "Cliente"},
                                           {"CODDESTINATARIO", qv::core::ftInteger, 0, "Cód. Destinatário", false},
                                           {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                           {"TOTAL", qv::core::ftCurrency, 0, "Total"},
                                           {"NUMEROCTE", qv::core::ftInteger, 0, "Nº CTe"},
                                           {"FATURADO", qv::core::ftString, 1, "Faturado", false},
                                           {"MERCADORIAPROPRIA", qv::core::ftString, 1, "Mercadoria Própria", false},
                                           {"FATURADOTEXTO", qv::core::ftString, 3, "Faturado"}});

  // The fixed lists and the cached tables.
  qv::registers::janelas::Lista(cdsUnidadesPeso, {{1, "Quilo(s)"}, {2, "Tonelada(s)"}});
  ListaUnidadesCTe(cdsUnidades);
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsMunicipios, "MUNICIPIO");
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsClasseRisco, "CLASSERISCO");
  qv::app::TDMAuxiliares::CriaClientDataSet(cdsGrupoEmbalagem, "GRUPOEMBALAGEM");

  gVeiculo.classe = "TControleViagensVeiculo";
  // The extra fields come from the vehicle's own record. GravarVeiculo uses them to offer the
  // vehicle's driver and to know whether other vehicles are linked to it.
  CriaGrade(gVeiculo.cds, gVeiculo.classe,
            {{"CODMOTORISTA", qv::core::ftInteger},
             {"CODEXTERNOMOTORISTA", qv::core::ftInteger},
             {"NOMEMOTORISTA", qv::core::ftString},
             {"VINCULADO", qv::core::ftString}});
  gMotorista.classe = "TControleViagensMotorista";
  CriaGrade(gMotorista.cds, gMotorista.classe);
  gAbastecimento.classe = "TControleViagensAbastecimento";
  CriaGrade(gAbastecimento.cds, gAbastecimento.classe, {{"CODIGOEXTERNO", qv::core::ftInteger}});
  gPedagio.classe = "TControleViagensPedagio";
  CriaGrade(gPedagio.cds, gPedagio.classe);
  gMercadoria.classe = "TControleViagensMercadoria";
  CriaGrade(gMercadoria.cds, gMercadoria.classe);
  // Titles are shown, not edited here: this dataset has no add or delete buttons and is not among
  // the grids Gravar hands over. STATUSTEXTO is filled after loading, from STATUS.
  CriaGrade(cdsFatura, "TTituloReceber", {{"STATUSTEXTO", qv::core::ftString}});
  gNfe.classe = "TControleViagensNfe";
  CriaGrade(gNfe.cds, gNfe.classe);
  gNf.classe = "TControleViagensNf";
  CriaGrade(gNf.cds, gNf.classe);
  gNfOutros.classe = "TControleViagensNfOutros";
  CriaGrade(gNfOutros.cds, gNfOutros.classe);
  // A paper invoice's model is asked for as the other required fields are.
  gNf.cds.FieldByName("MODELO").Tag = 99;
  qv::registers::janelas::Lista(cdsModelosNf, {{1, "01- Modelo 01/1A e Avulsa"}, {4, "04 -  Produtor"}});
  qv::registers::janelas::Lista(cdsTiposDocumento, {{0, "CTRC"},
                                                    {1, "CTAC"},
                                                    {2, "ACT"},
                                                    {3, "NF Modelo 7"},
                                                    {4, "NF Modelo 27"},
                                                    {5, "Conhecimento Aéreo Nacional"},
                                                    {6, "CTMC"},
                                                    {7, "ATRE"},
                                                    {8, "DTA (Despacho de Trânsito Aduaneiro)"},
                                                    {9, "Conhecimento Aéreo Internacional"},
                                                    {10, "Conhecimento - Carta de Porte Internacional"},
                                                    {11, "Conhecimento Avulso"},
                                                    {12, "TIF (Transporte Internacional Ferroviário)"},
                                                    {99, "Outros"}});
  qv::core::gui::DefineGrade(cdsCfopSaida, {{"CODIGO", qv::core::ftInteger}, {"TIPO", qv::core::ftString, 1},
                                            {"CFOP", qv::core::ftString, 5}, {"DESCRICAO", qv::core::ftString, 500},
                                            {"CFOPDESCRICAO", qv::core::ftString, 600},
                                            {"FIMVIGENCIA", qv::core::ftDate}});
  qv::reports::TConsulta().ListaCfop(cdsCfopSaida);
  // Outbound CFOPs only: the documents are the cargo's, issued by its sender.
  cdsCfopSaida.SetFilter([](const qv::data::Registro& r) { return r["TIPO"].AsString() == "S"; });
  // The filter takes effect only once it is switched on.
  cdsCfopSaida.SetFiltered(true);

  // The grids' captions.
  const struct {
    qv::data::DataSet* ds;
    const char* campo;
    const char* legenda;
  } legendas[] = {{&gVeiculo.cds, "PRINCIPAL", "Principal"},
                  {&gVeiculo.cds, "PLACA", "Placa"},
                  {&gVeiculo.cds, "DESCRICAO", "Descrição"},
                  {&gMotorista.cds, "CODEXMOTORISTA", "Código"},
                  {&gMotorista.cds, "NOMEMOTORISTA", "Motorista"},
                  {&gPedagio.cds, "CODEXPEDAGIO", "Código"},
                  {&gPedagio.cds, "DATA", "Data"},
                  {&gPedagio.cds, "VALORTOTAL", "Valor Total"},
                  {&gAbastecimento.cds, "DTABASTEC", "Data"},
                  {&gAbastecimento.cds, "VALORTOTAL", "Valor Total"},
                  {&gAbastecimento.cds, "LITRAGEM", "Litragem"},
                  {&gMercadoria.cds, "NOMEPRODUTO", "Produto"},
                  {&gMercadoria.cds, "QUANTIDADE", "Quantidade"},
                  {&gMercadoria.cds, "UNIDADE", "Unid."},
                  {&gMercadoria.cds, "NUMEROONU", "Número ONU"},
                  {&gMercadoria.cds, "CLASSERISCO", "Classe Risco"},
                  {&gMercadoria.cds, "GRUPOEMBALAGEM", "Grupo Embalagem"},
                  {&cdsFatura, "NUMEROTITULO", "Código"},
                  {&cdsFatura, "DATATITULO", "Data Título"},
                  {&cdsFatura, "DESCRICAO", "Descrição"},
                  {&cdsFatura, "VALOR", "Valor"},
                  {&cdsFatura, "VENCIMENTO", "Data Venc."},
                  {&cdsFatura, "VALORRECEBIDO", "Valor Rec."},
                  {&cdsFatura, "STATUSTEXTO", "Status"},
                  {&gNfe.cds, "CHAVENFE", "Chave NFe"},
                  {&gNfe.cds, "VALORTOTAL", "Valor Total"},
                  {&gNfe.cds, "PESO", "Peso"},
                  {&gNf.cds, "NUMERONF", "Número"},
                  {&gNf.cds, "MODELO", "Modelo"},
                  {&gNf.cds, "SERIE", "Série"},
                  {&gNf.cds, "DATAEMISSAO", "Data Emissão"},
                  {&gNf.cds, "NUMEROROMANEIO", "Romaneio"},
                  {&gNf.cds, "NUMEROPEDIDO", "Pedido"},
                  {&gNf.cds, "VALORTOTAL", "Valor Total"},
                  {&gNfOutros.cds, "TIPODOCUMENTO", "Tipo Documento"},
                  {&gNfOutros.cds, "SERIE", "Série"},
                  {&gNfOutros.cds, "SUBSERIE", "Sub-Série"},
                  {&gNfOutros.cds, "NUMERO", "Número"},
                  {&gNfOutros.cds, "DATAEMISSAO", "Data Emissão"}};
  // A caption whose field is missing from the dataset is skipped.
  for (const auto& l : legendas)
    if (auto* f = l.ds->FindField(l.campo)) f->DisplayLabel = l.legenda;

  MontaCabecalho();
  MontaOpcoes();
  // Every grid starts closed: editors hidden, table enabled.
  for (Grade* g : {&gVeiculo, &gMotorista, &gAbastecimento, &gPedagio, &gMercadoria, &gNfe, &gNf, &gNfOutros})
    MostraGrupo(*g, false);
}

// The datasets are members and are destroyed before QWidget deletes its child widgets, so editors
// and table models must let go of them here. Otherwise they would be left pointing at destroyed
// datasets while the children are torn down.
TForm_Cadastro_Controle_Viagens::~TForm_Cadastro_Controle_Viagens() {
  qv::core::gui::DesligaEditores(this);
  // A grid whose page was not built has no model to detach.
  for (Grade* g : {&gVeiculo, &gMotorista, &gAbastecimento, &gPedagio, &gMercadoria, &gNfe, &gNf, &gNfOutros})
    if (g->modelo) g->modelo->Desliga();
  if (modeloFatura_) modeloFatura_->Desliga();
}

// ---- layout ----

void TForm_Cadastro_Controle_Viagens::MontaCabecalho() {
  tsDados = PaginaDados();
  auto* g = new QGridLayout(tsDados);
  // The current grid row, shared by the helpers below. "par" leaves it alone so that two pairs can
  // share a row, and the caller advances it; "codigoComNome" takes a whole row and advances it
  // itself.
  int l = 0;
  auto par = [&](const char* rotulo, QWidget* editor, int col) {
    g->addWidget(RotuloDe(rotulo), l, col);
    g->addWidget(editor, l, col + 1);
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  par("Código", codigo, 0);
  par("Data Pedido", EditorLigado<DbDateEdit>("edtData", cdsDados, "DATA"), 2);
  ++l;
  // A typed code with its look-up button and the name it found.
  auto codigoComNome = [&](const char* rotulo, const char* nome, QWidget* mostra, TButtonEdit*& editor,
                           std::function<void(bool)> pesquisa) {
    // The member is set through the reference before the handlers are connected. They copy the
    // pointer, so they do not depend on this function's locals once it returns.
    editor = new TButtonEdit;
    editor->setObjectName(QString::fromLatin1(nome));
    SoDigitosEm(editor);
    g->addWidget(RotuloDe(rotulo), l, 0);
    g->addWidget(editor, l, 1);
    g->addWidget(mostra, l, 2, 1, 2);
    // Leaving the box empty looks nothing up. The flag passed to the look-up tells a typed code
    // (false) from the button (true).
    qv::core::gui::AoInformarCodigo(editor, [editor, pesquisa] {
      if (!TextoDe(editor).empty()) pesquisa(false);
    });
    connect(editor, &TButtonEdit::botaoClicado, this, [pesquisa] { qv::ui::guarded([&] { pesquisa(true); }); });
    ++l;
  };
  // The parties' names are bound to the header row, so they follow when PesquisaCliente stores new
  // ones.
  auto nomeLigado = [&](const char* nome, const char* campo) {
    auto* e = EditorLigado<DbEdit>(nome, cdsDados, campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  codigoComNome("Remetente", "edtRemetente", nomeLigado("edtNomeRemetente", "NOMEREMETENTE"), edtRemetente,
                [this](bool b) { PesquisaRemetente(b); });
  codigoComNome("Destinatário", "edtDestinatario", nomeLigado("edtNomeDestinatario", "NOMEDESTINATARIO"),
                edtDestinatario, [this](bool b) { PesquisaDestinatario(b); });
  // The towns' names are not header fields: MostraMunicipio has to be called after each change of
  // CODMUNINI or CODMUNFIM, or the old name stays on screen.
  edtNomeMunIni = SoLeitura("edtNomeMunIni");
  codigoComNome("Local de coleta", "edtMunIni", edtNomeMunIni, edtMunIni,
                [this](bool b) { PesquisaMunicipio(true, b); });
  edtNomeMunFim = SoLeitura("edtNomeMunFim");
  codigoComNome("Local de entrega", "edtMunFim", edtNomeMunFim, edtMunFim,
                [this](bool b) { PesquisaMunicipio(false, b); });
  par("Data Prevista Entrega", EditorLigado<DbDateEdit>("edtDataPrevista", cdsDados, "DATAPPREVISTA"), 0);
  auto* finalizacao = EditorLigado<DbDateEdit>("edtDataFinalizacao", cdsDados, "DATAFINALIZACAO");
  finalizacao->setReadOnly(true);
  par("Data Finalização", finalizacao, 2);
  ++l;
  par("Número Pedido", EditorLigado<DbNumberEdit>("edtNumeroPedido", cdsDados, "NUMEROPEDIDO"), 0);
  auto* propria = EditorLigado<DbCheckBox>("chkMercadoriaPropria", cdsDados, "MERCADORIAPROPRIA");
  propria->setText(QStringLiteral("Mercadoria Própria"));
  propria->ValorMarcado = "S";
  propria->ValorDesmarcado = "N";
  g->addWidget(propria, l, 3);
  // Whose goods they are is an input of the totals, so a change of the box recomputes them at
  // once.
  connect(propria, &QCheckBox::toggled, this, [this] { qv::ui::guarded([this] { CalculaTotais(); }); });
  ++l;
  edtFrete = EditorLigado<DbNumberEdit>("edtFrete", cdsDados, "FRETE");
  par("Valor Frete", edtFrete, 0);
  // Recomputed when the typing ends (Enter or leaving the field), not at each key.
  connect(edtFrete, &QLineEdit::editingFinished, this, [this] { qv::ui::guarded([this] { CalculaTotais(); }); });
  par("Peso Bruto", EditorLigado<DbNumberEdit>("edtPeso", cdsDados, "PESO"), 2);
  ++l;
  auto* unidade = EditorLigado<DbLookupCombo>("cmbUnidadePeso", cdsDados, "CODUNIDADE");
  unidade->SetLookup(&cdsUnidadesPeso, "CODIGO", "DESCRICAO");
  par("Unidade de medida", unidade, 0);
  par("KM Inicial", EditorLigado<DbNumberEdit>("edtKmInicial", cdsDados, "KMINICIAL"), 2);
  ++l;
  // The three sums are not bound to the header either; the Calcula methods write their texts.
  edtTotalAbastecimento = SoLeitura("edtTotalAbastecimento");
  par("Total Abastecimentos", edtTotalAbastecimento, 0);
  par("KM Final", EditorLigado<DbNumberEdit>("edtKmFinal", cdsDados, "KMFINAL"), 2);
  ++l;
  edtTotalPedagio = SoLeitura("edtTotalPedagio");
  par("Total Pedágio", edtTotalPedagio, 0);
  edtTotalItens = SoLeitura("edtTotalItens");
  for (auto* e : {edtTotalAbastecimento, edtTotalPedagio, edtTotalItens}) qv::core::gui::MostraComoDinheiro(e);
  par("Valor total mercadoria", edtTotalItens, 2);
  ++l;
  // These two are header fields written by CalculaTotais and saved with the trip, so they are
  // bound but cannot be typed.
  auto valorLigado = [&](const char* nome, const char* campo) {
    auto* e = EditorLigado<DbNumberEdit>(nome, cdsDados, campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  par("Valor Total Líquido", valorLigado("edtTotal", "TOTAL"), 0);
  par("Custo Total", valorLigado("edtCustoTotal", "CUSTOTOTAL"), 2);
  ++l;
  g->setRowStretch(l, 1);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);

  // ---- vehicles and drivers ----
  tsVeiculos = new QWidget;
  tsVeiculos->setObjectName(QStringLiteral("tsVeiculoMotorista"));
  auto* vm = new QHBoxLayout(tsVeiculos);
  auto* pv = new QGroupBox(QStringLiteral("Veículo"));
  auto* pm = new QGroupBox(QStringLiteral("Motorista"));
  vm->addWidget(pv, 3);
  vm->addWidget(pm, 2);
  MontaGrade(gVeiculo, pv, "Veiculo", {"PRINCIPAL", "PLACA", "DESCRICAO"}, false);
  MontaGrade(gMotorista, pm, "Motorista", {"CODEXMOTORISTA", "NOMEMOTORISTA"}, false);
  // MontaGrade restricts every look-up code to digits, and a plate has letters, so the restriction
  // is removed for this grid.
  gVeiculo.codigo->setValidator(nullptr);
  PaginasDados()->addTab(tsVeiculos, QStringLiteral("Dados Veículo/Motorista"));

  // ---- goods ----
  tsMercadorias = new QWidget;
  tsMercadorias->setObjectName(QStringLiteral("tsMercadorias"));
  MontaGrade(gMercadoria, tsMercadorias, "Mercadoria",
             {"NOMEPRODUTO", "QUANTIDADE", "UNIDADE", "NUMEROONU", "CLASSERISCO", "GRUPOEMBALAGEM"}, true);
  PaginasDados()->addTab(tsMercadorias, QStringLiteral("Mercadorias"));
  // Called here because tabs appear in the order they are added: the documents go between the
  // goods and the fuellings.
  MontaDocumentos();

  // ---- fuellings and tolls ----
  tsAbastecimentos = new QWidget;
  tsAbastecimentos->setObjectName(QStringLiteral("tsAbastecimentoPedagio"));
  auto* ap = new QHBoxLayout(tsAbastecimentos);
  auto* pa = new QGroupBox(QStringLiteral("Abastecimento"));
  auto* pp = new QGroupBox(QStringLiteral("Pedágio"));
  ap->addWidget(pa);
  ap->addWidget(pp);
  MontaGrade(gAbastecimento, pa, "Abastecimento", {"DTABASTEC", "VALORTOTAL", "LITRAGEM"}, false);
  MontaGrade(gPedagio, pp, "Pedagio", {"CODEXPEDAGIO", "DATA", "VALORTOTAL"}, false);
  PaginasDados()->addTab(tsAbastecimentos, QStringLiteral("Abastecimentos / Pedágio"));

  // ---- titles and notes ----
  tsFatura = new QWidget;
  tsFatura->setObjectName(QStringLiteral("tsFatura"));
  auto* fv = new QVBoxLayout(tsFatura);
  fv->addWidget(qv::core::gui::GradeLeitura("cxGridFatura", cdsFatura, modeloFatura_,
                                            {"NUMEROTITULO", "DATATITULO", "DESCRICAO", "VALOR", "VENCIMENTO",
                                             "VALORRECEBIDO", "STATUSTEXTO"}));
  PaginasDados()->addTab(tsFatura, QStringLiteral("Fatura"));
  tsObservacoes = new QWidget;
  tsObservacoes->setObjectName(QStringLiteral("tsObservacoes"));
  auto* ov = new QVBoxLayout(tsObservacoes);
  ov->addWidget(EditorLigado<qv::core::gui::DbMemo>("mmoObservacoes", cdsDados, "OBSERVACOES"));
  PaginasDados()->addTab(tsObservacoes, QStringLiteral("Observações"));
  PaginasDados()->setTabText(PaginasDados()->indexOf(tsDados), QStringLiteral("Dados"));
}

// Builds the same page for all eight grids: a row of buttons, a group of editors, and the table
// below. The group takes one of three forms: a document's fields, the goods' fields, or a single
// look-up code for vehicle, driver, fuelling and toll. Without comAlterar the grid has no
// "Alterar" button, and code using it must test for that.
void TForm_Cadastro_Controle_Viagens::MontaGrade(Grade& g, QWidget* pagina, const char* nome,
                                                 std::vector<std::string> colunas, bool comAlterar) {
  auto* v = new QVBoxLayout(pagina);
  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* texto, const char* prefixo) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(prefixo) + QString::fromLatin1(nome));
    botoes->addWidget(b);
    return b;
  };
  g.adicionar = botao("Adicionar", "btnAdicionar");
  if (comAlterar) g.alterar = botao("Alterar", "btnAlterar");
  g.excluir = botao("Excluir", "btnExcluir");
  g.gravar = botao("Gravar", "btnGravar");
  g.cancelar = botao("Cancelar", "btnCancelar");
  botoes->addStretch();
  v->addLayout(botoes);
  auto* grupo = new QGroupBox;
  grupo->setObjectName(QStringLiteral("grp") + QString::fromLatin1(nome));
  g.grupo = grupo;
  auto* gg = new QGridLayout(grupo);
  // The handlers keep the grid's address, since capturing the reference by value would copy the
  // whole grid. The grids are members of the window and live as long as the buttons' connections.
  Grade* p = &g;
  // The kind of grid is told by its address, here and throughout the window. A ninth grid would
  // need its own branch in these chains, where the last "else" otherwise takes it.
  const bool documento = &g == &gNfe || &g == &gNf || &g == &gNfOutros;
  if (documento) {
    MontaEditoresDocumento(g, gg);
  } else if (&g == &gMercadoria) {
    auto* nomeProduto = EditorLigado<DbEdit>("edtNomeProduto", g.cds, "NOMEPRODUTO");
    gg->addWidget(RotuloDe("Produto"), 0, 0);
    gg->addWidget(nomeProduto, 0, 1, 1, 3);
    gg->addWidget(RotuloDe("Quantidade"), 1, 0);
    gg->addWidget(EditorLigado<DbNumberEdit>("edtQuantidade", g.cds, "QUANTIDADE"), 1, 1);
    auto* unidade = EditorLigado<DbLookupCombo>("cmbUnidade", g.cds, "UNIDADE");
    unidade->SetLookup(&cdsUnidades, "CODIGO", "DESCRICAO");
    gg->addWidget(RotuloDe("Unid."), 1, 2);
    gg->addWidget(unidade, 1, 3);
    chkPerigoso = EditorLigado<DbCheckBox>("chkProdutoPerigoso", g.cds, "PRODUTOPERIGOSO");
    chkPerigoso->setText(QStringLiteral("Produto Perigoso"));
    chkPerigoso->ValorMarcado = "S";
    chkPerigoso->ValorDesmarcado = "N";
    gg->addWidget(chkPerigoso, 2, 0, 1, 2);
    grpPerigoso = new QGroupBox(QStringLiteral("Produto Perigoso"));
    grpPerigoso->setObjectName(QStringLiteral("grpProdutoPerigoso"));
    auto* gp = new QGridLayout(grpPerigoso);
    gp->addWidget(RotuloDe("Número ONU"), 0, 0);
    gp->addWidget(EditorLigado<DbEdit>("edtNumeroOnu", g.cds, "NUMEROONU"), 0, 1);
    gp->addWidget(RotuloDe("Classe Risco"), 0, 2);
    gp->addWidget(EditorLigado<DbEdit>("edtClasseRisco", g.cds, "CLASSERISCO"), 0, 3);
    gp->addWidget(RotuloDe("Grupo Embalagem"), 0, 4);
    gp->addWidget(EditorLigado<DbEdit>("edtGrupoEmbalagem", g.cds, "GRUPOEMBALAGEM"), 0, 5);
    gg->addWidget(grpPerigoso, 3, 0, 1, 4);
    // The signal comes only when the tick changes. A line opening with the same value as the last
    // one sends none, so Adicionar and Alterar also set the group's visibility themselves.
    connect(chkPerigoso, &QCheckBox::toggled, grpPerigoso, &QWidget::setVisible);
  } else {
    g.codigo = new TButtonEdit;
    g.codigo->setObjectName(QStringLiteral("edtCodigo") + QString::fromLatin1(nome));
    SoDigitosEm(g.codigo);
    gg->addWidget(RotuloDe(&g == &gVeiculo ? "Placa" : "Código"), 0, 0);
    gg->addWidget(g.codigo, 0, 1);
    gg->setColumnStretch(2, 1);
    // One look-up per grid; whatever is not a vehicle, driver or fuelling is the toll.
    auto pesquisa = [this, p](bool botao) {
      if (p == &gVeiculo) PesquisaVeiculo(botao);
      else if (p == &gMotorista) PesquisaMotorista(botao);
      else if (p == &gAbastecimento) PesquisaAbastecimento(botao);
      else PesquisaPedagio(botao);
    };
    qv::core::gui::AoInformarCodigo(g.codigo, [p, pesquisa] {
      if (!TextoDe(p->codigo).empty()) pesquisa(false);
    });
    // Enter on an empty toll number falls through to the look-up window; leaving it empty opens nothing.
    if (p == &gPedagio)
      connect(g.codigo, &QLineEdit::returnPressed, this, [p, pesquisa] {
        // Acts only on an empty box, since the handler above takes a typed number.
        qv::ui::guarded([&] {
          if (TextoDe(p->codigo).empty()) pesquisa(false);
        });
      });
    // The button opens the look-up window whatever the box holds.
    connect(g.codigo, &TButtonEdit::botaoClicado, this, [pesquisa] { qv::ui::guarded([&] { pesquisa(true); }); });
  }
  v->addWidget(grupo);
  // Also sets the grid's table model, which the destructor detaches. The name built here lives
  // until the call ends.
  g.tabela = qv::core::gui::GradeLeitura((std::string("cxGrid") + nome).c_str(), g.cds, g.modelo, std::move(colunas));
  v->addWidget(g.tabela, 1);
  connect(g.adicionar, &QPushButton::clicked, this, [this, p] { qv::ui::guarded([&] { Adicionar(*p); }); });
  if (g.alterar) connect(g.alterar, &QPushButton::clicked, this, [this, p] { qv::ui::guarded([&] { Alterar(*p); }); });
  connect(g.excluir, &QPushButton::clicked, this, [this, p] { qv::ui::guarded([&] { Excluir(*p); }); });
  connect(g.cancelar, &QPushButton::clicked, this, [this, p] { qv::ui::guarded([&] { Cancelar(*p); }); });
  // "Gravar" closes only this line into the in-memory grid; the database is not touched until the
  // whole trip is saved. The document grids share GravarDocumento.
  connect(g.gravar, &QPushButton::clicked, this, [this, p] {
    qv::ui::guarded([&] {
      if (p == &gVeiculo) GravarVeiculo();
      else if (p == &gMotorista) GravarMotorista();
      else if (p == &gAbastecimento) GravarAbastecimento();
      else if (p == &gPedagio) GravarPedagio();
      else if (p == &gMercadoria) GravarMercadoria();
      else GravarDocumento(*p);
    });
  });
}

void TForm_Cadastro_Controle_Viagens::MontaOpcoes() {
  // The ribbon belongs to the base window and is found by its object name. If it is missing or
  // laid out otherwise, the options are not added and grpOpcoes is not set here, hence the test in
  // AposPesquisar.
  auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  auto* linha = faixa ? qobject_cast<QHBoxLayout*>(faixa->layout()) : nullptr;
  if (!linha) return;
  auto* opcoes = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  opcoes->setObjectName(QStringLiteral("bmOpcoesControleViagens"));
  grpOpcoes = opcoes;
  auto* botao = opcoes->addButton(QStringLiteral("btnOpcoesControleViagens"), QStringLiteral("Opções"));
  auto* menu = new QMenu(botao);
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  auto* cte = menu->addAction(QStringLiteral("Gerar CTe"));
  cte->setObjectName(QStringLiteral("dxBarLargeButtonGerarCTe"));
  connect(cte, &QAction::triggered, this, [this] { qv::ui::guarded([this] { GerarCTe(); }); });
  auto* faturar = menu->addAction(QStringLiteral("Faturar Controle de Viagens"));
  faturar->setObjectName(QStringLiteral("dxBarLargeButtonFaturar"));
  connect(faturar, &QAction::triggered, this, [this] { qv::ui::guarded([this] { FaturarControleViagens(); }); });
  auto* varios = menu->addAction(QStringLiteral("Faturamento de Controle Viagens"));
  varios->setObjectName(QStringLiteral("dxBarLargeButtonFaturamento"));
  connect(varios, &QAction::triggered, this, [this] { qv::ui::guarded([this] { AbreFaturamento(); }); });
  // Placed before the layout's last item: with 3 items it goes in at index 2. The max keeps the
  // index at 0 for an empty layout.
  linha->insertWidget(std::max(0, linha->count() - 1), opcoes);
  // Offered on the search tab alone, because "Gerar CTe" and "Faturar" take the trip from the row
  // selected there.
  connect(PageControl(), &QTabWidget::currentChanged, opcoes,
          [this, opcoes] { opcoes->setVisible(PageControl()->currentWidget() == AbaPesquisa()); });
}

// ---- states ----

void TForm_Cadastro_Controle_Viagens::PoeCampo(const char* campo, const Variant& valor) {
  // A row at rest must be put into edit before a field can change; a row already in insert or edit
  // is left as it is. Nothing is posted here, so the row stays open until Gravar.
  if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName(campo).SetValue(valor);
}

void TForm_Cadastro_Controle_Viagens::LimpaGrades() {
  for (Grade* g : {&gVeiculo, &gMotorista, &gAbastecimento, &gPedagio, &gMercadoria, &gNfe, &gNf, &gNfOutros}) {
    // An unposted line is dropped before the rows are removed, so it does not carry over to the
    // next trip.
    if (g->Aberta()) g->cds.Cancel();
    g->cds.EmptyDataSet();
    MostraGrupo(*g, false);
  }
  cdsFatura.EmptyDataSet();
  // CalculaTotais reads these cached sums and not the grids, so leaving them would put the
  // previous trip's values into the next one's totals.
  totalAbastecimento_ = totalPedagio_ = totalItens_ = Currency();
}

// Starts a new trip. The base goes first, because the fields below are set on the row it opens.
void TForm_Cadastro_Controle_Viagens::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  LimpaGrades();
  PaginasDados()->setCurrentWidget(tsDados);
  const Variant agora(qv::data::Date::Hoje());
  // Both dates start as today; the expected delivery is then corrected by the user.
  PoeCampo("DATA", agora);
  PoeCampo("DATAPPREVISTA", agora);
  PoeCampo("FATURADO", Variant("N"));
  PoeCampo("MERCADORIAPROPRIA", Variant("N"));
  PoeCampo("KMINICIAL", Variant(0.0));
  PoeCampo("KMFINAL", Variant(0.0));
  // The collection town proposed is the logged company's own. With no connection, no company row
  // or no such field it stays 0, which MostraMunicipio shows as blank.
  std::int64_t municipio = 0;
  if (auto* c = qv::core::TDAOConexao::Instancia())
    if (c->cdsEmpresa.Active() && !c->cdsEmpresa.IsEmpty())
      if (const auto* f = c->cdsEmpresa.FindField("CODMUNICIPIO")) municipio = f->AsInteger();
  PoeCampo("CODMUNINI", Variant(municipio));
  MostraMunicipio("CODMUNINI", edtNomeMunIni, edtMunIni);
  MostraMunicipio("CODMUNFIM", edtNomeMunFim, edtMunFim);
  // The parties' code boxes are not bound to the header, so the codes of the trip shown before
  // have to be cleared by hand.
  edtRemetente->clear();
  edtDestinatario->clear();
  CalculaTotais();
}

// For a stored trip, loads all the lists into the grids and recomputes the sums. For a new one,
// Inserindo has already prepared everything and only the base's step and the focus remain.
bool TForm_Cadastro_Controle_Viagens::DepoisDeDeEditar() {
  if (!Incluindo) {
    if (cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
    MostraMunicipio("CODMUNINI", edtNomeMunIni, edtMunIni);
    MostraMunicipio("CODMUNFIM", edtNomeMunFim, edtMunFim);
    // Emptied before the lists are copied in, so no line of the trip shown before is left among
    // them.
    LimpaGrades();
    if (auto* viagem = dynamic_cast<TControleViagens*>(ObjetoEdit.get())) {
      // The base window reads the header alone.
      viagem->DepoisDoRead();
      // From here the grids are the working copies of the trip's lists: the user changes them, and
      // Gravar hands them over.
      TClasseBase::ListToClientDataSet(viagem->Veiculo, gVeiculo.cds);
      TClasseBase::ListToClientDataSet(viagem->Pedagio, gPedagio.cds);
      TClasseBase::ListToClientDataSet(viagem->Motorista, gMotorista.cds);
      TClasseBase::ListToClientDataSet(viagem->Fatura, cdsFatura);
      TClasseBase::ListToClientDataSet(viagem->Abastecimento, gAbastecimento.cds);
      TClasseBase::ListToClientDataSet(viagem->Mercadoria, gMercadoria.cds);
      TClasseBase::ListToClientDataSet(viagem->NFe, gNfe.cds);
      TClasseBase::ListToClientDataSet(viagem->NF, gNf.cds);
      TClasseBase::ListToClientDataSet(viagem->NFOutros, gNfOutros.cds);
      // The title this trip was invoiced into, when it was invoiced with others and named after one.
      const auto faturamento = InteiroDe(*viagem, "CODFATURAMENTO");
      // The title is added only when it is not already among the trip's own, so it is not listed
      // twice.
      if (faturamento > 0 && !cdsFatura.Locate("CODIGO", {Variant(faturamento)})) {
        qv::core::TClasseBase titulo("TTituloReceber");
        if (titulo.Read(std::to_string(faturamento))) {
          cdsFatura.Append();
          // Copied by field name, since the grid also has columns of the window's own. A column
          // the title does not have stays as Append left it.
          for (int c = 0; c < cdsFatura.FieldCount(); ++c) {
            auto& f = cdsFatura.Fields(c);
            if (titulo.CampoExiste(f.FieldName())) f.SetValue(titulo.GetCampo(f.FieldName()));
          }
          cdsFatura.Post();
        }
      }
    }
    // The status text is derived row by row: "C" is cancelled, "R" is received, and any other
    // value, an empty one included, shows as not received. It runs after the extra title is added
    // so that one gets its text too.
    for (cdsFatura.First(); !cdsFatura.Eof(); cdsFatura.Next()) {
      const std::string s = cdsFatura.FieldByName("STATUS").AsString();
      cdsFatura.Edit();
      cdsFatura.FieldByName("STATUSTEXTO").SetValue(
          Variant(s == "C" ? "Cancelado" : s == "R" ? "Recebido" : "Não Recebido"));
      cdsFatura.Post();
    }
    // The description names the trip: shown whole.
    if (auto* t = tsFatura->findChild<QTableView*>(QStringLiteral("cxGridFatura"))) t->resizeColumnsToContents();
    const auto* rem = cdsDados.FindField("CODEXREMETENTE");
    edtRemetente->setText(rem ? QString::fromStdString(rem->AsString()) : QString());
    const auto* des = cdsDados.FindField("CODEXDESTINATARIO");
    edtDestinatario->setText(des ? QString::fromStdString(des->AsString()) : QString());
    // Each of these ends in CalculaTotais. The first calls still see zero for the sums not
    // computed yet; the header is right after the last, when all three are known.
    CalculaAbastecimentos();
    CalculaPedagios();
    CalculaDocumentos();
  }
  TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  PaginasDados()->setCurrentWidget(tsDados);
  edtRemetente->setFocus();
  return true;
}

// Records the lines the grids hold at this moment as the trip's old items, so the grids must
// already hold the stored lines when it runs and must not have been changed by the user.
void TForm_Cadastro_Controle_Viagens::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  auto* viagem = dynamic_cast<TControleViagens*>(ObjetoEdit.get());
  // An object of another class has no item lists to record.
  if (!viagem) return;
  // The object's own lists are emptied, and so are the old items, so that a second edit does not
  // pile up on the first one's.
  viagem->LimpaItens();
  viagem->ItensOld.clear();
  // The same eight classes are listed again in Gravar; an item class added to the trip has to go
  // into both lists.
  const std::pair<std::string_view, qv::data::DataSet*> grades[] = {
      {"TControleViagensPedagio", &gPedagio.cds},     {"TControleViagensMotorista", &gMotorista.cds},
      {"TControleViagensAbastecimento", &gAbastecimento.cds}, {"TControleViagensVeiculo", &gVeiculo.cds},
      {"TControleViagensMercadoria", &gMercadoria.cds}, {"TControleViagensNf", &gNf.cds},
      {"TControleViagensNfe", &gNfe.cds}, {"TControleViagensNfOutros", &gNfOutros.cds}};
  for (const auto& [classe, cds] : grades) viagem->preencheItensOld(classe, *cds);
}

// ---- search ----

void TForm_Cadastro_Controle_Viagens::CarregaPesquisa(TClasseBase& objeto) {
  // The screen's filters name the trip's properties; the list's query takes them as the trip's.
  qv::reports::TConsulta q;
  // A filter on the property PLACA becomes one on "TControleViagens.PLACA". Comparison and both
  // values pass unchanged.
  for (int i = 0; i < objeto.GetFiltrosCount(); ++i) {
    const auto& f = *objeto.GetPesquisa(i);
    q.SetFiltro("TControleViagens." + f.propriedade(), f.Comparacao(), f.Valor(), f.ValorFinal());
  }
  qv::data::DataSet lista;
  qv::reports::ConsultaControleViagens(q, lista);
  cdsPesquisa.EmptyDataSet();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    std::vector<Variant> linha;
    // Taken by position, so a column added to the query must be added at the same place in
    // cdsPesquisa's definition.
    for (int c = 0; c < lista.FieldCount(); ++c) linha.push_back(lista.Fields(c).Value());
    // The last column repeats the S/N flag as a word; anything but "S" reads "Não".
    linha.emplace_back(lista.FieldByName("FATURADO").AsString() == "S" ? "Sim" : "Não");
    cdsPesquisa.AppendRecords({linha});
  }
}

void TForm_Cadastro_Controle_Viagens::AposPesquisar() {
  // Searching can finish while another tab is in front, so the options' visibility is set again
  // here. The group may not exist.
  if (grpOpcoes) grpOpcoes->setVisible(PageControl()->currentWidget() == AbaPesquisa());
  // Eight columns fit the window's width when each takes what it lists.
  if (Grid()) Grid()->resizeColumnsToContents();
}

// ---- header look-ups ----

void TForm_Cadastro_Controle_Viagens::MostraMunicipio(const char* campo, QLineEdit* nome, TButtonEdit* editor) {
  // Shows what the header holds. Both boxes are cleared first, so a code of 0 leaves them blank.
  const auto codigo = cdsDados.FieldByName(campo).AsInteger();
  nome->clear();
  editor->clear();
  if (codigo <= 0) return;
  editor->setText(QString::number(codigo));
  // A code the cached table does not list is still shown, without a name.
  if (cdsMunicipios.Active() && cdsMunicipios.Locate("CODIGO", {Variant(codigo)}))
    nome->setText(QString::fromStdString(cdsMunicipios.FieldByName("NOME").AsString()));
}

void TForm_Cadastro_Controle_Viagens::TrocaMunicipio(const TClasseBase& pessoa, const char* campo, QLineEdit* nome,
                                                     TButtonEdit* editor) {
  // Proposes the party's town as the trip's. An equal town changes nothing, an empty one is filled
  // without asking, and a different one is replaced only if the user agrees. With 10 on the trip
  // and 11 on the sender it asks; with 0 on the trip it just takes 11.
  const auto atual = cdsDados.FieldByName(campo).AsInteger();
  const auto daPessoa = InteiroDe(pessoa, "CODMUNICIPIO");
  if (atual > 0 && atual == daPessoa) return;
  if (atual > 0) {
    const char* pergunta =
        std::string_view(campo) == "CODMUNINI"
            ? "Código do município de coleta já preenchido, deseja alterar para o remetente selecionado ?"
            : "Código do município de entrega já preenchido, deseja alterar para o destinatário selecionado ?";
    // A refusal leaves town and name as they were; the party itself is already chosen by then.
    if (!API::Mensagem(pergunta, TMensagem::TmConfirma)) return;
  }
  PoeCampo(campo, Variant(daPessoa));
  MostraMunicipio(campo, nome, editor);
  // When the cached table gave no name, the party's own record supplies it.
  if (nome->text().isEmpty()) nome->setText(QString::fromStdString(pessoa.GetCampo("MUNICIPIO").AsString()));
}

void TForm_Cadastro_Controle_Viagens::PesquisaRemetente(bool botao) {
  // The two sides differ only in label, editors and field names, gathered here in the order of
  // TLadoViagem's members. The town editors go along because choosing a party can change its town.
  PesquisaCliente(botao, {"Cód. Remetente", edtRemetente, "CODREMETENTE", "CODEXREMETENTE", "NOMEREMETENTE", "CODMUNINI",
                          edtNomeMunIni, edtMunIni});
}

void TForm_Cadastro_Controle_Viagens::PesquisaDestinatario(bool botao) {
  PesquisaCliente(botao, {"Cód. Destinatário", edtDestinatario, "CODDESTINATARIO", "CODEXDESTINATARIO", "NOMEDESTINATARIO",
                          "CODMUNFIM", edtNomeMunFim, edtMunFim});
}

void TForm_Cadastro_Controle_Viagens::PesquisaCliente(bool botao, const TLadoViagem& lado) {
  const auto codigo = NumeroDe(TextoDe(lado.editor));
  // A person of that code who is not a customer is told, where the look-up over customers would
  // open unasked and take the next keys typed.
  if (!botao && codigo > 0) {
    // Read with no condition on being a customer, to tell a person who is not one from a code
    // nobody has. The unknown code goes on to the usual look-up.
    TClasseBase pessoa("TPessoa");
    pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (pessoa.Read() && pessoa.GetCampo("CODIGO").TryInt64().value_or(0) > 0 &&
        pessoa.GetCampo("CLIENTE").AsString() != "S") {
      API::Mensagem("A pessoa de código " + std::to_string(codigo) + " (" + pessoa.GetCampo("NOME").AsString() +
                        ") não é cliente. O \"" + lado.rotulo +
                        "\" da viagem é um cliente: marque-a como cliente em Cadastro › Pessoas ou informe outro código.",
                    TMensagem::TmAdvertencia);
      // The code is selected so that the next typing replaces it. Nothing was written to the
      // header, which keeps the party it had.
      lado.editor->selectAll();
      lado.editor->setFocus();
      return;
    }
  }
  auto p = TPesquisa::PesquisaPessoaCodigo("CLIENTE", codigo, botao);
  if (!p) {
    // Nothing chosen clears the side completely: internal code, shown code and name go together,
    // so the header cannot name a party it has no code for. The town is left alone.
    for (const char* c : {lado.codigo, lado.codigoExterno, lado.nome}) PoeCampo(c, Variant::Null());
    lado.editor->clear();
    return;
  }
  // The internal code is the link stored with the trip; the external one is what users type and
  // see.
  PoeCampo(lado.codigo, p->GetCampo("CODIGO"));
  PoeCampo(lado.codigoExterno, p->GetCampo("CODIGOEXTERNO"));
  PoeCampo(lado.nome, p->GetCampo("NOME"));
  // The box is set from the record, since a party picked in the window may not be the one typed.
  lado.editor->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
  // Last, because it may ask a question, and the party stands whatever the answer.
  TrocaMunicipio(*p, lado.municipio, lado.nomeMunicipio, lado.editorMunicipio);
}

// Serves both towns: "inicio" selects the collection one, otherwise the delivery one.
void TForm_Cadastro_Controle_Viagens::PesquisaMunicipio(bool inicio, bool botao) {
  const char* campo = inicio ? "CODMUNINI" : "CODMUNFIM";
  TButtonEdit* editor = inicio ? edtMunIni : edtMunFim;
  QLineEdit* nome = inicio ? edtNomeMunIni : edtNomeMunFim;
  const auto codigo = NumeroDe(TextoDe(editor));
  // The town is dropped before searching, so a look-up closed without a choice leaves the trip
  // with no town, not with the old one.
  PoeCampo(campo, Variant(0));
  std::int64_t escolhido = 0;
  // A typed code found in the cached table needs no window. An unknown code, or the button, opens
  // the look-up over that same table.
  if (!botao && codigo > 0 && cdsMunicipios.Active() && cdsMunicipios.Locate("CODIGO", {Variant(codigo)})) {
    escolhido = codigo;
  } else {
    auto m = TPesquisa::PesquisaClasse(std::make_unique<TClasseBase>("TMunicipio"), &cdsMunicipios);
    if (m) escolhido = InteiroDe(*m, "CODIGO");
  }
  PoeCampo(campo, Variant(escolhido));
  MostraMunicipio(campo, nome, editor);
}

// ---- the grids ----

void TForm_Cadastro_Controle_Viagens::MostraGrupo(Grade& g, bool aberto) {
  // Switches a grid between listing and typing. It changes widgets only, so the caller must
  // append, edit, post or cancel the line itself.
  g.grupo->setVisible(aberto);
  g.gravar->setVisible(aberto);
  g.cancelar->setVisible(aberto);
  g.adicionar->setVisible(!aberto);
  g.excluir->setVisible(!aberto);
  if (g.alterar) g.alterar->setVisible(!aberto);
  if (&g == &gNfe)
    if (auto* varios = findChild<QPushButton*>(QStringLiteral("btnAdicionarVariosXml"))) varios->setVisible(!aberto);
  // While a line is open the table is disabled, so the user cannot move off the row being typed.
  g.tabela->setEnabled(!aberto);
}

void TForm_Cadastro_Controle_Viagens::AbreLinha(Grade& g) {
  // A line left from an unfinished look-up is dropped before the next is opened, so a failed
  // search always returns to one empty line.
  if (g.Aberta()) g.cds.Cancel();
  g.cds.Append();
  if (g.codigo) {
    // Emptied for the next line, not by the user: leaving it is no code to look up.
    g.codigo->clear();
    g.codigo->setModified(false);
    g.codigo->setFocus();
  }
}

// Opens an empty line in the given grid and starts it with defaults where there are some.
void TForm_Cadastro_Controle_Viagens::Adicionar(Grade& g) {
  const bool documento = &g == &gNfe || &g == &gNf || &g == &gNfOutros;
  // Throws when the trip holds documents of another kind, so it must come before the group is
  // shown.
  if (documento) ConfereTipoDocumento(g);
  MostraGrupo(g, true);
  AbreLinha(g);
  // A paper invoice starts as model 1, the first of the list.
  if (&g == &gNf) g.cds.FieldByName("MODELO").SetValue(Variant(1));
  if (&g == &gNfOutros)
    if (auto* tipo = g.grupo->findChild<QWidget*>(QStringLiteral("cmbTipoDocumento"))) tipo->setFocus();
  if (&g != &gMercadoria) return;
  // A new goods line starts from the company's defaults.
  qv::app::TEmpresaConfiguracao cfg;
  // The defaults are read from the settings at each new line, so a change in them applies to the
  // next line without reopening the window.
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCONTROLEVIAGENS);
  const auto& c = cfg.ControleViagens();
  auto& d = gMercadoria.cds;
  d.FieldByName("NOMEPRODUTO").SetValue(Variant(c.mercadorianome()));
  d.FieldByName("UNIDADE").SetValue(Variant(c.mercadoriaunidade()));
  d.FieldByName("PRODUTOPERIGOSO").SetValue(Variant(c.mercadoriaprodutoperigoso() == "S" ? "S" : "N"));
  d.FieldByName("NUMEROONU").SetValue(Variant(c.mercadorianumeroonu()));
  d.FieldByName("CLASSERISCO").SetValue(Variant(c.mercadoriaclasserisco()));
  d.FieldByName("GRUPOEMBALAGEM").SetValue(Variant(c.mercadoriagrupo()));
  d.FieldByName("QUANTIDADE").SetValue(Variant(c.mercadoriaquantidade()));
  grpPerigoso->setVisible(d.FieldByName("PRODUTOPERIGOSO").AsString() == "S");
  if (auto* nome = gMercadoria.grupo->findChild<QWidget*>(QStringLiteral("edtNomeProduto"))) nome->setFocus();
}

// Edits the current line. With no line to edit it does nothing, and the editors stay hidden.
// Altering adds no new kind of document, so the kinds are not checked here.
void TForm_Cadastro_Controle_Viagens::Alterar(Grade& g) {
  if (!g.cds.Active() || g.cds.IsEmpty()) return;
  MostraGrupo(g, true);
  g.cds.Edit();
  if (&g == &gMercadoria) grpPerigoso->setVisible(g.cds.FieldByName("PRODUTOPERIGOSO").AsString() == "S");
}

void TForm_Cadastro_Controle_Viagens::Excluir(Grade& g) {
  if (!g.cds.Active() || g.cds.IsEmpty()) return;
  // Read before deleting, because Delete leaves the cursor on another line.
  const bool principal = &g == &gVeiculo && g.cds.FieldByName("PRINCIPAL").AsString() == "S";
  g.cds.Delete();
  g.cds.First();
  // The lists, the reports and the CT-e read the main vehicle's plate: the first line left takes over.
  if (principal && !g.cds.IsEmpty()) {
    // With vehicles A (main), B and C, deleting A makes B the main one; deleting B changes
    // nothing. A trip with vehicles thus keeps a main one.
    g.cds.Edit();
    g.cds.FieldByName("PRINCIPAL").SetValue(Variant("S"));
    g.cds.Post();
  }
  // Only fuellings, tolls and documents enter the sums; drivers, vehicles and goods need no
  // recompute.
  if (&g == &gAbastecimento) CalculaAbastecimentos();
  if (&g == &gPedagio) CalculaPedagios();
  if (&g == &gNfe || &g == &gNf || &g == &gNfOutros) CalculaDocumentos();
}

void TForm_Cadastro_Controle_Viagens::Cancelar(Grade& g) {
  // Drops a new line or the changes to an old one. The sums count posted lines, so they are still
  // right.
  if (g.Aberta()) g.cds.Cancel();
  MostraGrupo(g, false);
}

// Puts a vehicle into an open line. A typed plate found at once waits for "Gravar" to confirm it;
// one picked in the look-up window is posted straight away.
void TForm_Cadastro_Controle_Viagens::PesquisaVeiculo(bool botao) {
  auto& d = gVeiculo.cds;
  // The empty line opened by "Adicionar" goes first, so that the tests for an empty grid and for a
  // repeated vehicle see only posted lines.
  if (gVeiculo.Aberta()) d.Cancel();
  // Taken before the append: the trip's first vehicle becomes the main one, the others do not.
  const bool vazia = d.IsEmpty();
  std::unique_ptr<TClasseBase> veiculo;
  // The plate is upper-cased for the search, so "abc1d23" finds ABC1D23.
  const std::string placa = qv::text::Maiusculas(TextoDe(gVeiculo.codigo));
  // True once the choice comes from the window, either because the button was pressed or because
  // the typed plate was not found.
  bool janela = botao;
  if (!botao) {
    auto busca = std::make_unique<TVeiculo>();
    busca->SetFiltro("PLACA", qv::core::tcIgual, Variant(placa));
    if (busca->Read() && InteiroDe(*busca, "CODIGO") > 0) veiculo = std::move(busca);
    else janela = true;
  }
  if (janela) veiculo = TPesquisa::PesquisaClasse(std::make_unique<TVeiculo>());
  if (!veiculo || InteiroDe(*veiculo, "CODIGO") <= 0) {
    // No choice: the user is left on a fresh empty line, ready for another plate.
    AbreLinha(gVeiculo);
    return;
  }
  // Compared by internal code, so a vehicle enters a trip once however it was found.
  if (d.Locate("CODVEICULO", {veiculo->GetCampo("CODIGO")})) {
    API::Mensagem("Este veículo já foi adicionado ao controle de viagens.", TMensagem::TmAviso);
    AbreLinha(gVeiculo);
    return;
  }
  auto* v = dynamic_cast<TVeiculo*>(veiculo.get());
  // Run before ListItem is consulted below for the vehicles linked to this one.
  if (v) v->DepoisDoRead();
  d.Append();
  d.FieldByName("CODVEICULO").SetValue(veiculo->GetCampo("CODIGO"));
  d.FieldByName("PLACA").SetValue(veiculo->GetCampo("PLACA"));
  d.FieldByName("PRINCIPAL").SetValue(Variant(vazia ? "S" : "N"));
  d.FieldByName("DESCRICAO").SetValue(veiculo->GetCampo("DESCRICAO"));
  d.FieldByName("CODMOTORISTA").SetValue(veiculo->GetCampo("CODMOTORISTA"));
  d.FieldByName("CODEXTERNOMOTORISTA").SetValue(veiculo->GetCampo("CODEXTERNOMOTORISTA"));
  d.FieldByName("NOMEMOTORISTA").SetValue(veiculo->GetCampo("NOMEMOTORISTA"));
  // Remembered on the line, since GravarVeiculo may run later, when the vehicle object is gone.
  d.FieldByName("VINCULADO").SetValue(Variant(v && !v->ListItem().empty() ? "S" : "N"));
  if (janela) GravarVeiculo();
}

void TForm_Cadastro_Controle_Viagens::GravarVeiculo() {
  auto& d = gVeiculo.cds;
  // With no open line there is nothing to confirm; this also covers a second click.
  if (!gVeiculo.Aberta()) return;
  // An empty line is not posted. It stays open for the user to choose a vehicle or cancel.
  if (d.FieldByName("CODVEICULO").IsNull() || d.FieldByName("CODVEICULO").AsInteger() == 0) {
    API::Mensagem("Escolha um veículo ou use o botão cancelar!", TMensagem::TmAdvertencia);
    return;
  }
  const auto motorista = d.FieldByName("CODMOTORISTA").AsInteger();
  // The question comes up only while the trip has no driver; with one already there, the vehicle's
  // driver is not offered.
  if (motorista != 0 && gMotorista.cds.IsEmpty() &&
      API::Mensagem("O Motorista: " + d.FieldByName("NOMEMOTORISTA").AsString() +
                        " está vinculado ao veículo!\nDeseja adicioná-lo ao controle de viagens?",
                    TMensagem::TmConfirma)) {
    gMotorista.cds.Append();
    gMotorista.cds.FieldByName("CODMOTORISTA").SetValue(Variant(motorista));
    gMotorista.cds.FieldByName("NOMEMOTORISTA").SetValue(d.FieldByName("NOMEMOTORISTA").Value());
    gMotorista.cds.FieldByName("CODEXMOTORISTA").SetValue(d.FieldByName("CODEXTERNOMOTORISTA").Value());
    // Posts the driver's line and closes its group, as its own "Gravar" would.
    GravarMotorista();
    const bool vinculado = d.FieldByName("VINCULADO").AsString() == "S";
    // Flag and code are read before the line is posted, because the appends below move the cursor
    // to other rows.
    const Variant codigo = d.FieldByName("CODVEICULO").Value();
    d.Post();
    if (vinculado) {
      TVeiculosVinculados links;
      links.SetFiltro("CODVEICULO", qv::core::tcIgual, codigo, {}, true);
      for (const auto& l : links.BDToList()) {
        // A linked vehicle already on the trip is skipped, which keeps the rule of one line per
        // vehicle.
        if (d.Locate("CODVEICULO", {l->GetCampo("CODVEICULOV")})) continue;
        d.Append();
        d.FieldByName("CODVEICULO").SetValue(l->GetCampo("CODVEICULOV"));
        d.FieldByName("PLACA").SetValue(l->GetCampo("PLACA"));
        d.FieldByName("DESCRICAO").SetValue(l->GetCampo("DESCRICAO"));
        // Linked vehicles come in as secondary ones. They are posted here directly and not through
        // this method, so their own links are not followed.
        d.FieldByName("PRINCIPAL").SetValue(Variant("N"));
        d.FieldByName("VINCULADO").SetValue(Variant("N"));
        d.Post();
      }
    }
  }
  // Posts the line when the driver branch did not run; that branch has already posted it, hence
  // the test.
  if (gVeiculo.Aberta()) d.Post();
  MostraGrupo(gVeiculo, false);
}

void TForm_Cadastro_Controle_Viagens::PesquisaMotorista(bool botao) {
  auto& d = gMotorista.cds;
  if (gMotorista.Aberta()) d.Cancel();
  // Kept for the comparison at the end: if 7 was typed and the person returned has code 12, the
  // person was picked in the look-up window and is posted at once.
  const auto codigo = NumeroDe(TextoDe(gMotorista.codigo));
  auto p = TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", codigo, botao);
  if (!p) {
    AbreLinha(gMotorista);
    return;
  }
  // A driver enters a trip once, like a vehicle.
  if (d.Locate("CODMOTORISTA", {p->GetCampo("CODIGO")})) {
    API::Mensagem("Este motorista já foi adicionado ao controle de viagens.", TMensagem::TmAviso);
    AbreLinha(gMotorista);
    return;
  }
  d.Append();
  d.FieldByName("CODMOTORISTA").SetValue(p->GetCampo("CODIGO"));
  d.FieldByName("NOMEMOTORISTA").SetValue(p->GetCampo("NOME"));
  d.FieldByName("CODEXMOTORISTA").SetValue(p->GetCampo("CODIGOEXTERNO"));
  // A person picked in the window is taken at once; a typed one waits for "Gravar".
  if (botao || InteiroDe(*p, "CODIGOEXTERNO") != codigo) GravarMotorista();
}

void TForm_Cadastro_Controle_Viagens::GravarMotorista() {
  auto& d = gMotorista.cds;
  // Also called from GravarVeiculo, right after it has appended the vehicle's driver.
  if (!gMotorista.Aberta()) return;
  // The line stays open when no driver was chosen.
  if (d.FieldByName("CODMOTORISTA").IsNull() || d.FieldByName("CODMOTORISTA").AsInteger() == 0) {
    API::Mensagem("Escolha um Motorista ou use o botão cancelar!", TMensagem::TmAviso);
    return;
  }
  d.Post();
  MostraGrupo(gMotorista, false);
}

// Works as the vehicle's look-up does, by the fuelling's external code: a number not found opens
// the window, and what is picked there is posted at once.
void TForm_Cadastro_Controle_Viagens::PesquisaAbastecimento(bool botao) {
  auto& d = gAbastecimento.cds;
  if (gAbastecimento.Aberta()) d.Cancel();
  std::unique_ptr<TClasseBase> a;
  bool janela = botao;
  if (!botao) {
    auto busca = std::make_unique<TAbastecimento>();
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(NumeroDe(TextoDe(gAbastecimento.codigo))));
    if (busca->Read() && InteiroDe(*busca, "CODIGO") > 0) a = std::move(busca);
    else janela = true;
  }
  if (janela) a = TPesquisa::PesquisaClasse(std::make_unique<TAbastecimento>());
  if (!a || InteiroDe(*a, "CODIGO") <= 0) {
    AbreLinha(gAbastecimento);
    return;
  }
  // A fuelling listed twice would be summed twice into the trip's cost inputs.
  if (d.Locate("CODABASTECIMENTO", {a->GetCampo("CODIGO")})) {
    API::Mensagem("Este Abastecimento já foi adicionado!", TMensagem::TmAdvertencia);
    AbreLinha(gAbastecimento);
    return;
  }
  d.Append();
  d.FieldByName("CODABASTECIMENTO").SetValue(a->GetCampo("CODIGO"));
  d.FieldByName("CODIGOEXTERNO").SetValue(a->GetCampo("CODIGOEXTERNO"));
  d.FieldByName("DTABASTEC").SetValue(a->GetCampo("DTABASTEC"));
  // The two classes spell the field differently: VALOTOTAL on the fuelling, VALORTOTAL on the
  // trip's line.
  d.FieldByName("VALORTOTAL").SetValue(a->GetCampo("VALOTOTAL"));
  d.FieldByName("LITRAGEM").SetValue(a->GetCampo("LITRAGEM"));
  d.FieldByName("KMVEICULO").SetValue(a->GetCampo("KMVEICULO"));
  if (janela) GravarAbastecimento();
}

void TForm_Cadastro_Controle_Viagens::GravarAbastecimento() {
  auto& d = gAbastecimento.cds;
  if (!gAbastecimento.Aberta()) return;
  if (d.FieldByName("CODABASTECIMENTO").IsNull() || d.FieldByName("CODABASTECIMENTO").AsInteger() == 0) {
    API::Mensagem("Escolha um Abastecimento ou use o botão cancelar!", TMensagem::TmAviso);
    return;
  }
  // Posted before the sum is taken, so that the new line is counted.
  d.Post();
  CalculaAbastecimentos();
  MostraGrupo(gAbastecimento, false);
}

void TForm_Cadastro_Controle_Viagens::PesquisaPedagio(bool botao) {
  auto& d = gPedagio.cds;
  if (gPedagio.Aberta()) d.Cancel();
  std::unique_ptr<TClasseBase> p;
  bool janela = botao;
  const auto numero = NumeroDe(TextoDe(gPedagio.codigo));
  // Unlike the other grids, an empty or zero number is expected here: it skips the search and goes
  // straight to the look-up window.
  if (!botao && numero > 0) {
    auto busca = std::make_unique<TPedagio>();
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(numero));
    if (busca->Read() && InteiroDe(*busca, "CODIGO") > 0) p = std::move(busca);
  }
  // Covers both the number not found and the number not given.
  if (!p) janela = true;
  if (janela) p = TPesquisa::PesquisaClasse(std::make_unique<TPedagio>());
  if (!p || InteiroDe(*p, "CODIGO") <= 0) {
    AbreLinha(gPedagio);
    return;
  }
  if (d.Locate("CODPEDAGIO", {p->GetCampo("CODIGO")})) {
    API::Mensagem("Este Pedágio já foi adicionado!", TMensagem::TmAviso);
    AbreLinha(gPedagio);
    return;
  }
  d.Append();
  d.FieldByName("CODPEDAGIO").SetValue(p->GetCampo("CODIGO"));
  d.FieldByName("CODEXPEDAGIO").SetValue(p->GetCampo("CODIGOEXTERNO"));
  d.FieldByName("CODVEICULO").SetValue(p->GetCampo("CODVEICULO"));
  // Plate and vehicle description are copied only when both the grid and the toll have the field.
  for (const char* c : {"PLACA", "DESCRICAOVEIC"})
    if (d.FindField(c) && p->CampoExiste(c)) d.FieldByName(c).SetValue(p->GetCampo(c));
  d.FieldByName("DATA").SetValue(p->GetCampo("DATA"));
  d.FieldByName("VALORTOTAL").SetValue(p->GetCampo("VALORTOTAL"));
  if (janela) GravarPedagio();
}

void TForm_Cadastro_Controle_Viagens::GravarPedagio() {
  auto& d = gPedagio.cds;
  if (!gPedagio.Aberta()) return;
  if (d.FieldByName("CODPEDAGIO").IsNull() || d.FieldByName("CODPEDAGIO").AsInteger() == 0) {
    API::Mensagem("Escolha um Pedágio ou use o botão cancelar!", TMensagem::TmAviso);
    return;
  }
  d.Post();
  CalculaPedagios();
  MostraGrupo(gPedagio, false);
}

// Checks the line by hand before posting. A goods line carries no value, so the trip's totals do
// not change with it.
void TForm_Cadastro_Controle_Viagens::GravarMercadoria() {
  auto& d = gMercadoria.cds;
  if (!gMercadoria.Aberta()) return;
  // A name of blanks counts as missing.
  if (qv::text::Apara(d.FieldByName("NOMEPRODUTO").AsString()).empty()) {
    API::Mensagem("Favor informar descrição da mercadoria!", TMensagem::TmAviso);
    return;
  }
  const auto& q = d.FieldByName("QUANTIDADE");
  // Zero is accepted; a missing or negative quantity keeps the line open.
  if (q.IsNull() || q.AsFloat() < 0) {
    API::Mensagem("Favor informar uma quantidade válida!", TMensagem::TmAviso);
    return;
  }
  d.Post();
  MostraGrupo(gMercadoria, false);
}

// ---- documents ----

void TForm_Cadastro_Controle_Viagens::MontaDocumentos() {
  // Gives each of the three kinds of document a sub-tab built by MontaGrade, then adds the XML
  // buttons to the NF-e one.
  tsDocumentos = new QWidget;
  tsDocumentos->setObjectName(QStringLiteral("tsDocumentos"));
  auto* v = new QVBoxLayout(tsDocumentos);
  pcDocumentos = new QTabWidget;
  pcDocumentos->setObjectName(QStringLiteral("pcDocumentos"));
  v->addWidget(pcDocumentos);
  const struct {
    Grade* g;
    const char* nome;
    const char* aba;
    std::vector<std::string> colunas;
  } abas[] = {{&gNfe, "Nfe", "Nota Fiscal Eletrônica", {"CHAVENFE", "VALORTOTAL", "PESO"}},
              {&gNf, "Nf", "Nota Fiscal",
               {"NUMERONF", "MODELO", "SERIE", "DATAEMISSAO", "NUMEROROMANEIO", "NUMEROPEDIDO", "VALORTOTAL"}},
              {&gNfOutros, "NfOutros", "Outros Documentos",
               {"TIPODOCUMENTO", "SERIE", "SUBSERIE", "NUMERO", "DATAEMISSAO"}}};
  for (const auto& a : abas) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("ts") + QString::fromLatin1(a.nome));
    MontaGrade(*a.g, pagina, a.nome, a.colunas, true);
    pcDocumentos->addTab(pagina, QString::fromUtf8(a.aba));
  }
  // NF-e from their XML files: one into the open line's place, or several at once.
  auto* varios = new QPushButton(QStringLiteral("Adicionar Vários Xml's"));
  varios->setObjectName(QStringLiteral("btnAdicionarVariosXml"));
  // Reaches the row of buttons through the page's layout, where MontaGrade adds it first. Index 3
  // falls after "Adicionar", "Alterar" and "Excluir". A change to that order or nesting there has
  // to be followed here.
  if (auto* linha = qobject_cast<QHBoxLayout*>(gNfe.adicionar->parentWidget()->layout()->itemAt(0)->layout()))
    linha->insertWidget(3, varios);
  connect(varios, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CapturaNFe(true); }); });
  auto* captura = new QPushButton(QStringLiteral("Captura Xml"));
  captura->setObjectName(QStringLiteral("btnCapturaXml"));
  // Put inside the group of editors, in a new row, so it is seen only while an NF-e line is open.
  if (auto* gg = qobject_cast<QGridLayout*>(gNfe.grupo->layout())) gg->addWidget(captura, gg->rowCount(), 5);
  connect(captura, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { CapturaNFe(false); }); });
  // The 44-digit key is read whole.
  gNfe.tabela->setColumnWidth(0, gNfe.tabela->fontMetrics().horizontalAdvance(QString(46, QLatin1Char('0'))));
  PaginasDados()->addTab(tsDocumentos, QStringLiteral("Documentos Vinculados"));
  // The sub-tab shown follows the kind the trip holds.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int i) {
    if (PaginasDados()->widget(i) != tsDocumentos) return;
    // An open line decides before posted ones do, so going back to the tab shows the paper invoice
    // being typed. With nothing in the other two grids it is the NF-e tab.
    int aba = 0;
    if (gNf.Aberta()) aba = 1;
    else if (gNfOutros.Aberta() || (gNfOutros.cds.Active() && !gNfOutros.cds.IsEmpty())) aba = 2;
    else if (gNf.cds.Active() && !gNf.cds.IsEmpty()) aba = 1;
    pcDocumentos->setCurrentIndex(aba);
  });
}

void TForm_Cadastro_Controle_Viagens::MontaEditoresDocumento(Grade& g, QGridLayout* gg) {
  // Selects the widget each field gets: plain text, number, date, or a combo over one of three
  // lists.
  enum Tipo { kTexto, kNumero, kData, kModelo, kTipoDoc, kCfop };
  struct Editor {
    const char* rotulo;
    const char* campo;
    Tipo tipo;
    const char* nome;
  };
  std::vector<Editor> editores;
  // Each list gives the order in which the editors appear. The names on the right are the widgets'
  // object names.
  if (&g == &gNfe)
    editores = {{"Chave da Nota", "CHAVENFE", kTexto, "edtChaveNfe"},
                {"Data Prevista", "DATAPREVISTA", kData, "edtDataPrevistaNfe"},
                {"PIN SUFRAMA", "PINSUFRAMA", kNumero, "edtPinSuframaNfe"},
                {"Valor Total da Nota", "VALORTOTAL", kNumero, "edtValorTotalNfe"},
                {"Peso", "PESO", kNumero, "edtPesoNfe"}};
  else if (&g == &gNf)
    editores = {{"Número", "NUMERONF", kTexto, "edtNumeroNf"},
                {"Série", "SERIE", kTexto, "edtSerieNf"},
                {"Emissão", "DATAEMISSAO", kData, "edtEmissaoNf"},
                {"Modelo", "MODELO", kModelo, "cmbModeloNf"},
                {"CFOP", "CODCFOP", kCfop, "cmbCfopNf"},
                {"Valor Produtos", "VALORPRODUTOS", kNumero, "edtValorProdutosNf"},
                {"Valor Total da Nota", "VALORTOTAL", kNumero, "edtValorTotalNf"},
                {"Valor Base de Cálculo", "VALORBC", kNumero, "edtValorBcNf"},
                {"Valor do ICMS", "VALORICMS", kNumero, "edtValorIcmsNf"},
                {"Valor Base de Cálculo ST", "VALORBCST", kNumero, "edtValorBcStNf"},
                {"Valor do ICMS ST", "VALORICMST", kNumero, "edtValorIcmsStNf"},
                {"Número do Romaneio", "NUMEROROMANEIO", kTexto, "edtRomaneioNf"},
                {"Número do Pedido", "NUMEROPEDIDO", kTexto, "edtPedidoNf"},
                {"PIN SUFRAMA", "PINSUFRAMA", kNumero, "edtPinSuframaNf"},
                {"Peso", "PESO", kNumero, "edtPesoNf"}};
  else
    editores = {{"Tipo De Documento", "TIPODOCUMENTO", kTipoDoc, "cmbTipoDocumento"},
                {"Série", "SERIE", kNumero, "edtSerieOutros"},
                {"Sub-Série", "SUBSERIE", kNumero, "edtSubSerieOutros"},
                {"Número", "NUMERO", kTexto, "edtNumeroOutros"},
                {"Emissão", "DATAEMISSAO", kData, "edtEmissaoOutros"},
                {"Valor Total", "VALORTOTAL", kNumero, "edtValorTotalOutros"},
                {"Peso", "PESO", kNumero, "edtPesoOutros"}};
  // Three pairs a row: the paper invoice's fifteen fields fit the window's height.
  int n = 0;
  for (const auto& e : editores) {
    QWidget* w = nullptr;
    switch (e.tipo) {
      case kTexto: w = EditorLigado<DbEdit>(e.nome, g.cds, e.campo); break;
      case kNumero: w = EditorLigado<DbNumberEdit>(e.nome, g.cds, e.campo); break;
      case kData: w = EditorLigado<DbDateEdit>(e.nome, g.cds, e.campo); break;
      case kModelo:
      case kTipoDoc:
      case kCfop: {
        auto* c = EditorLigado<DbLookupCombo>(e.nome, g.cds, e.campo);
        if (e.tipo == kModelo) c->SetLookup(&cdsModelosNf, "CODIGO", "DESCRICAO");
        else if (e.tipo == kTipoDoc) c->SetLookup(&cdsTiposDocumento, "CODIGO", "DESCRICAO");
        else c->SetLookup(&cdsCfopSaida, "CODIGO", "CFOPDESCRICAO");
        // The lists hold long texts (a CFOP with its description has up to 600 characters);
        // without this policy the combo would ask for the width of its longest item and stretch
        // the window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        w = c;
        break;
      }
    }
    // Each field takes a caption column and an editor column. The fifth one (n = 4) goes to row 1,
    // with its caption in column 2 and its editor in column 3.
    gg->addWidget(RotuloDe(e.rotulo), n / 3, (n % 3) * 2);
    gg->addWidget(w, n / 3, (n % 3) * 2 + 1);
    ++n;
  }
  // The odd columns hold the editors and share the spare width; captions keep their own.
  for (int c = 1; c < 6; c += 2) gg->setColumnStretch(c, 1);
}

bool TForm_Cadastro_Controle_Viagens::DocumentoAberto() const {
  // A line being altered counts as open, not just a new one.
  return gNfe.Aberta() || gNf.Aberta() || gNfOutros.Aberta();
}

// Keeps the rule that a trip holds documents of one kind only, among NF-e, paper invoices and
// others. It throws instead of returning, so Adicionar and CapturaNFe stop there without each
// having to test a result.
void TForm_Cadastro_Controle_Viagens::ConfereTipoDocumento(Grade& g) {
  // Lines still being inserted are abandoned first: they are not documents of the trip yet and
  // must not block another kind. A posted line being altered is left alone.
  for (Grade* d : {&gNfe, &gNf, &gNfOutros})
    if (d->cds.State() == DataSetState::dsInsert) Cancelar(*d);
  auto vazia = [](const Grade& d) { return !d.cds.Active() || d.cds.IsEmpty(); };
  bool livre = true;
  for (Grade* d : {&gNfe, &gNf, &gNfOutros})
    if (d != &g && !vazia(*d)) livre = false;
  if (!livre) throw qv::core::AppError("Aviso", "Já existem outros tipos de documentos lançado");
}

void TForm_Cadastro_Controle_Viagens::GravarDocumento(Grade& g) {
  // When a field fails the check, the line stays open and nothing is recomputed.
  if (!API::Valida(g.grupo, g.cds)) return;
  // Posting comes before the sums, because CalculaDocumentos returns at once while any document
  // line is open.
  if (g.Aberta()) g.cds.Post();
  MostraGrupo(g, false);
  CalculaDocumentos();
}

// Reads one or several NF-e files and fills the NF-e grid, the goods and, from the first file, the
// sender and recipient.
void TForm_Cadastro_Controle_Viagens::CapturaNFe(bool varios) {
  qv::cte::TCTeXML leitor;
  const auto arquivos = leitor.GetArquivo(varios ? 2 : 1);
  qv::ui::EsperaAberta espera("Capturando dados do XML.");
  // Whatever happens, the capture ends with the NF-e grid closed and the totals recomputed.
  struct Fecha {
    TForm_Cadastro_Controle_Viagens* j;
    // A destructor, so that it also runs when a duplicate key or a wrong kind of document throws
    // out of the loop.
    ~Fecha() {
      if (j->gNfe.Aberta()) j->gNfe.cds.Cancel();
      j->MostraGrupo(j->gNfe, false);
      j->CalculaDocumentos();
    }
  } fecha{this};
  // Checked after the guard above exists, so a refusal also leaves the grid closed.
  ConfereTipoDocumento(gNfe);
  auto& nfe = gNfe.cds;
  for (std::size_t i = 0; i < arquivos.size(); ++i) {
    leitor.CapturaXml(arquivos[i], static_cast<int>(i));
    qv::ui::service().showWait(QStringLiteral("Capturando dados da NFe:") + QString::fromStdString(leitor.DadosCte.NumeroNFe),
                               false);
    // The line open for this capture is replaced by the one made from the file.
    if (gNfe.Aberta()) nfe.Cancel();
    const std::string chave = leitor.DadosCte.Nfe->GetCampo("CHAVENFE").AsString();
    // A repeated key stops the batch. The files before it have been posted and stay: if the second
    // of three repeats a key, the first is kept and the third is not read.
    for (nfe.First(); !nfe.Eof(); nfe.Next())
      if (nfe.FieldByName("CHAVENFE").AsString() == chave)
        throw qv::core::AppError("Duplicidade de NF-e", "Esta NF-e já foi informada!");
    // The parties come from the first file alone; the later ones add their NF-e and goods without
    // changing them.
    if (i == 0) {
      if (const auto& r = leitor.DadosCte.Remetente; r && InteiroDe(*r, "CODIGO") > 0) {
        // The code goes into the box and through the same look-up as if typed, so the customer
        // check and the question about the town apply here too. A party without a stored record is
        // skipped.
        edtRemetente->setText(QString::fromStdString(r->GetCampo("CODIGOEXTERNO").AsString()));
        PesquisaRemetente(false);
      }
      if (const auto& d = leitor.DadosCte.Destinatario; d && InteiroDe(*d, "CODIGO") > 0) {
        edtDestinatario->setText(QString::fromStdString(d->GetCampo("CODIGOEXTERNO").AsString()));
        PesquisaDestinatario(false);
      }
    }
    nfe.Append();
    for (int c = 0; c < nfe.FieldCount(); ++c) {
      auto& f = nfe.Fields(c);
      // Copied by name, except CODIGO, which is the line's own key: this is a new line of the
      // trip.
      if (f.FieldName() != "CODIGO" && leitor.DadosCte.Nfe->CampoExiste(f.FieldName()))
        f.SetValue(leitor.DadosCte.Nfe->GetCampo(f.FieldName()));
    }
    nfe.Post();
    // The goods by product description: the same description adds to its line.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCONTROLEVIAGENS);
    const auto& c = cfg.ControleViagens();
    auto& m = gMercadoria.cds;
    for (const auto& p : leitor.DadosCte.Produtos) {
      // Two files with 10 and 2 of the same product give one line of 12. The description must
      // match, since no product code is compared.
      if (m.Locate("NOMEPRODUTO", {Variant(p.descricao)})) {
        m.Edit();
        // Added as fixed-point numbers, so repeated additions do not gather floating-point error.
        m.FieldByName("QUANTIDADE").SetValue(
            Variant((Currency::FromDouble(m.FieldByName("QUANTIDADE").AsFloat()) + p.quantidade).ToDouble()));
      } else {
        m.Append();
        m.FieldByName("NOMEPRODUTO").SetValue(Variant(p.descricao));
        m.FieldByName("QUANTIDADE").SetValue(Variant(p.quantidade.ToDouble()));
        m.FieldByName("UNIDADE").SetValue(Variant(UnidadeCTe(p.unidade)));
        // The hazard data come from the company's settings, as for a line typed by hand, not from
        // the XML product.
        m.FieldByName("PRODUTOPERIGOSO").SetValue(Variant(c.mercadoriaprodutoperigoso() == "S" ? "S" : "N"));
        m.FieldByName("NUMEROONU").SetValue(Variant(c.mercadorianumeroonu()));
        m.FieldByName("CLASSERISCO").SetValue(Variant(c.mercadoriaclasserisco()));
        m.FieldByName("GRUPOEMBALAGEM").SetValue(Variant(c.mercadoriagrupo()));
      }
      m.Post();
    }
  }
}

void TForm_Cadastro_Controle_Viagens::CalculaDocumentos() {
  // The walk below would move the cursor off a line still being typed. The sums wait until that
  // line is posted, when GravarDocumento calls this again.
  if (DocumentoAberto()) return;
  // Fixed-point money: 0.1 + 0.2 is 0.3, as a float sum would not be.
  Currency valor, peso;
  // All three grids are walked although only one kind is expected to have lines. Values of 100 and
  // 50 with weights of 12.5 and 25 give 150 and 37.5.
  for (Grade* d : {&gNf, &gNfOutros, &gNfe}) {
    if (!d->cds.Active()) continue;
    for (d->cds.First(); !d->cds.Eof(); d->cds.Next()) {
      const auto& v = d->cds.FieldByName("VALORTOTAL");
      const auto& p = d->cds.FieldByName("PESO");
      // A document with no value or no weight adds nothing to that sum.
      if (!v.IsNull()) valor += v.AsCurrency();
      if (!p.IsNull()) peso += Currency::FromDouble(p.AsFloat());
    }
  }
  // Kept in the member, because CalculaTotais also runs on changes of the freight or the own-goods
  // box, without walking the documents.
  totalItens_ = valor;
  // The header's weight is the documents' sum. It is written only when there is a header row, and
  // a new one still in insert counts as such.
  if (cdsDados.Active() && (EmEdicao(cdsDados) || !cdsDados.IsEmpty())) PoeCampo("PESO", Variant(peso.ToDouble()));
  CalculaTotais();
}

// ---- totals ----

void TForm_Cadastro_Controle_Viagens::CalculaAbastecimentos() {
  // The sum is stored before CalculaTotais is called, which uses the stored value.
  totalAbastecimento_ = Soma(gAbastecimento.cds, "VALORTOTAL");
  edtTotalAbastecimento->setText(Dinheiro(totalAbastecimento_));
  CalculaTotais();
}

void TForm_Cadastro_Controle_Viagens::CalculaPedagios() {
  // The same sequence as for the fuellings: sum, show, then the header's totals.
  totalPedagio_ = Soma(gPedagio.cds, "VALORTOTAL");
  edtTotalPedagio->setText(Dinheiro(totalPedagio_));
  CalculaTotais();
}

void TForm_Cadastro_Controle_Viagens::CalculaTotais() {
  // A trip being typed has its row still unposted: its totals follow the freight all the same.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && cdsDados.State() != DataSetState::dsInsert)) return;
  // The documents' value, from CalculaDocumentos.
  edtTotalItens->setText(Dinheiro(totalItens_));
  // The rule itself lives outside the window, in the function of the same name in controleviagens.
  // The window only passes it the freight, the own-goods flag and the three cached sums.
  const auto t = controleviagens::CalculaTotais(cdsDados.FieldByName("FRETE").AsCurrency(),
                                                cdsDados.FieldByName("MERCADORIAPROPRIA").AsString(), totalItens_,
                                                totalAbastecimento_, totalPedagio_);
  // Through PoeCampo, so a row at rest goes into edit: after a recompute the header has unposted
  // changes.
  PoeCampo("TOTAL", Variant(t.total));
  PoeCampo("CUSTOTOTAL", Variant(t.custoTotal));
}

// ---- save ----

bool TForm_Cadastro_Controle_Viagens::ConfereVeiculosMotoristas() {
  // The first problem found is the one told. Open lines are asked about before empty grids, since
  // a line not confirmed would not be saved with the trip.
  const char* falta = nullptr;
  if (gVeiculo.Aberta()) falta = "Favor Confirmar lançamento do veículo";
  else if (gMotorista.Aberta()) falta = "Favor Confirmar lançamento do Motorista";
  else if (gVeiculo.cds.IsEmpty()) falta = "Favor informar um ou mais veículos";
  else if (gMotorista.cds.IsEmpty()) falta = "Favor informar o motorista";
  if (!falta) return true;
  API::Mensagem(falta, TMensagem::TmAviso);
  // Takes the user to the page where the vehicle or driver is to be completed.
  PaginasDados()->setCurrentWidget(tsVeiculos);
  return false;
}

void TForm_Cadastro_Controle_Viagens::Salvar() { btnSalvarClick(); }

// New and altered trips are saved by the same method, which tells them apart by Incluindo.
void TForm_Cadastro_Controle_Viagens::Incluir() { Gravar(); }

// Saves the trip with all its grids in one call. If that call throws, nothing after it runs, so
// the object being edited and the grids stay as they are.
void TForm_Cadastro_Controle_Viagens::Gravar() {
  // The user has already been told what is missing, so the save stops without a second message.
  if (!ConfereVeiculosMotoristas()) throw qv::core::SilentAbort();
  auto* viagem = dynamic_cast<TControleViagens*>(ObjetoEdit.get());
  if (!viagem) throw qv::core::SilentAbort();
  // Recomputed before posting, so the totals saved match the freight and the grids at this moment.
  CalculaTotais();
  // The header row is closed before its fields are copied into the object.
  if (EmEdicao(cdsDados)) cdsDados.Post();
  viagem->ClientDatasetToObjeto(cdsDados);
  // Every grid goes along, including the empty ones, keyed by its item class.
  controleviagens::Grades grades{{"TControleViagensVeiculo", &gVeiculo.cds},
                                 {"TControleViagensAbastecimento", &gAbastecimento.cds},
                                 {"TControleViagensMotorista", &gMotorista.cds},
                                 {"TControleViagensPedagio", &gPedagio.cds},
                                 {"TControleViagensMercadoria", &gMercadoria.cds},
                                 {"TControleViagensNf", &gNf.cds},
                                 {"TControleViagensNfe", &gNfe.cds},
                                 {"TControleViagensNfOutros", &gNfOutros.cds}};
  const bool novo = Incluindo;
  // The key returned is kept as the record in edition; a new trip has no key before this.
  ValorCampoChaveMasterEmEdicao = controleviagens::Grava(*viagem, grades, novo);
  // Only a trip that already existed is released.
  if (!novo) viagem->SetBloqueado(false);
  // "viagem" points into this object, so it must not be used past this line.
  ObjetoEdit.reset();
  SetStatus(QStringLiteral("Sem Operação"));
}

// ---- the CT-e ----


void TForm_Cadastro_Controle_Viagens::GerarCTe() {
  // Nothing is selected, so there is no trip to build from.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // The trip as it stands now, not as the list read it: another workstation may have linked a CT-e since.
  TControleViagens viagem;
  // A trip no longer there, deleted since the search, ends the action quietly.
  if (!viagem.Read(std::to_string(codigo))) return;
  viagem.DepoisDoRead();
  // Either mark is enough to refuse, the CT-e's number or the link to its record, so a trip does
  // not get a second one from here.
  if (InteiroDe(viagem, "NUMEROCTE") >= 1 || InteiroDe(viagem, "CODCTE") > 0) {
    API::Mensagem("Já existe um CTe vinculado", TMensagem::TmAviso);
    return;
  }
  // Built with no window, then the CT-e window opens on it in insertion for the user's review.
  qv::cte::TCTeEmMontagem cte;
  // The build has no window of its own and asks its questions through this function; here they
  // become a confirmation message.
  cte.confirma = [](const char* pergunta) { return API::Mensagem(pergunta, TMensagem::TmConfirma); };
  {
    // The wait notice lives only in this block, so it is gone before the CT-e window opens.
    qv::ui::EsperaAberta espera("Carregando Controle de Viagens");
    qv::ui::service().showWait(QStringLiteral("Gerando CTE"), false);
    MontaCTeViagem(viagem, cte);
  }
  // A refused insert (no right, the company's CT-e setup missing) was told by the CT-e window.
  if (!qv::cte::TForm_Cadastro_CTe::AbreNaMontagem(cte)) return;
  // Closes only once the CT-e window is open; when that was refused, the user stays on the search
  // list.
  close();
}

// ---- invoicing ----

void TForm_Cadastro_Controle_Viagens::FaturarControleViagens() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Faturar", true)) return;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Sem dados para faturar!", TMensagem::TmAdvertencia);
    return;
  }
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // Judged on the trip as it stands, not on the row: another workstation may have invoiced it.
  TControleViagens viagem;
  // The base's Read is called by name, so it is used even where the trip's class has its own; the
  // invoiced flag is all that is needed here.
  if (viagem.TClasseBase::Read(std::to_string(codigo)) && viagem.GetCampo("FATURADO").AsString() == "S") {
    API::Mensagem("Controle de viagem já faturado!", TMensagem::TmAdvertencia);
    return;
  }
  const auto vencimento = API::SelecionaData("Informe a data de vencimento", "",
                                             controleviagens::VencimentoProposto(qv::data::Date::Hoje()));
  controleviagens::ClassificacaoFatura classificacao;
  // Giving up the classification gives up the invoicing.
  if (!PerguntaClassificacaoFatura(classificacao)) return;
  try {
    // Inside the try, so the wait notice is taken down before a failure is told.
    qv::ui::EsperaAberta espera("Faturando controle de viagens...");
    controleviagens::Fatura(codigo, vencimento, classificacao);
  } catch (const qv::core::AppError& e) {
    // A refusal carries a text meant for the user and is shown as a warning. Any other application
    // error gets the general message.
    API::Mensagem(e.EhRecusa() ? e.Mensagem() : "Erro ao faturar o Controle Viagens!",
                  e.EhRecusa() ? TMensagem::TmAdvertencia : TMensagem::TmErro);
    return;
  }
  API::Mensagem("Controle de viagem faturado com sucesso!", TMensagem::TmAviso);
  // The list is searched again so the row shows as invoiced, and the cursor returns to the trip.
  // If the search does not go through, there is no row to go to.
  if (Pesquisar()) PosicionaGrid(codigo);
}

void TForm_Cadastro_Controle_Viagens::AbreFaturamento() {
  // Invoicing several trips asks for the same right as invoicing one.
  if (!qv::core::gui::VerificaPermissao(kJanela, "Faturar", true)) return;
  // Opened without the selected row, unlike the other two actions.
  auto* janela = new TForm_FaturamentoControleViagens;
  janela->show();
}

}  // namespace qv::frota
