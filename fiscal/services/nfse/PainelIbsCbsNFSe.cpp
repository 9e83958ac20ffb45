/*
 * Builds the NFS-e window's IBS/CBS page and keeps it in step with the note. The editors are bound
 * to the window's header dataset, while the two document lists live in datasets of the page and
 * are stored as one text in the header's DOCUMENTOSIBSCBS. LeListas unpacks that text when the
 * header changes state; AntesDeSalvar packs it and must run before the header is posted, or the
 * lists are read back without the user's changes. Atualiza recomputes what depends on the note:
 * the enabled combos, the rows the filtered lists offer and the two explanatory labels.
 */
#include "fiscal/services/nfse/PainelIbsCbsNFSe.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "app/sessao/ListasIbsCbs.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/Form_Cadastro_NFSe.h"
#include "fiscal/services/nfse/IbsCbsNFSe.h"
#include "nfse/common/Municipios.h"
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "platform/data/DataSetVivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace qv::servicos {

using qv::core::gui::DbCheckBox;
using qv::core::gui::DbEdit;
using qv::core::gui::DbLookupCombo;
using qv::core::gui::DbMemo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace detail_painelibscbsnfse {

// A closed dataset, an absent field and a null all give an empty string, so callers need to test
// only empty().
std::string Texto(const DataSet& ds, const char* campo) {
  const auto* f = ds.Active() ? ds.FindField(campo) : nullptr;
  return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}
// Null and 0 come out the same: a note whose FINALIDADEIBSCBS was not filled in counts as 0, the
// regular NFS-e.
std::int64_t Inteiro(const DataSet& ds, const char* campo) {
  const auto* f = ds.Active() ? ds.FindField(campo) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
// Tested before each Edit() here, so that a note being inserted stays an insert.
bool EmEdicao(const DataSet& ds) { return ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert; }

// A short list of the layout's codes and their captions.
void Lista(DataSet& ds, qv::data::TFieldType tipo, std::initializer_list<std::pair<Variant, const char*>> linhas) {
  // Closed and stripped of its field definitions first, so the same dataset can be filled again
  // with another code type.
  ds.Close();
  ds.ClearFieldDefs();
  // Text codes get a width of 6; the integer ones take no size.
  ds.AddFieldDef("CODIGO", tipo, tipo == qv::data::TFieldType::ftString ? 6 : 0);
  ds.AddFieldDef("TEXTO", qv::data::TFieldType::ftString, 400);
  ds.CreateDataSet();
  for (const auto& [codigo, texto] : linhas) {
    ds.Append();
    ds.FieldByName("CODIGO").SetValue(codigo);
    ds.FieldByName("TEXTO").SetAsString(texto);
    ds.Post();
  }
  // The appends leave the cursor on the last row; the list is handed over at its first.
  ds.First();
}

// Binds a combo to the field `campo` of the note and to a list: the user reads TEXTO, the note
// stores the column `chave`. Any list given here therefore needs a TEXTO column, whatever its key
// column is called.
DbLookupCombo* Combo(const char* nome, DataSet& dados, const char* campo, DataSet& lista, const char* chave) {
  auto* c = EditorLigado<DbLookupCombo>(nome, dados, campo);
  // A long indicator or classification must not widen the window past the screen.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(24);
  c->SetLookup(&lista, chave, "TEXTO");
  return c;
}

QLabel* Nota(const char* nome) {
  auto* l = new QLabel;
  l->setObjectName(QString::fromLatin1(nome));
  l->setWordWrap(true);
  return l;
}

// The municipality of a person of the register; 0 when none.
int MunicipioDaPessoa(std::int64_t pessoa) {
  if (pessoa <= 0) return 0;
  auto p = apoio::Le("TPessoa", "CODIGO", pessoa);
  return p ? qv::text::Estreito<int>(apoio::Int(*p, "CODMUNICIPIO"), "CODMUNICIPIO") : 0;
}

// A code the municipality table does not hold is shown as its number, so the label still says
// which place was meant.
std::string NomeMunicipio(int codigo) {
  const auto* m = nfse::common::MunicipioPorIBGE(codigo);
  return m ? m->nome + "/" + m->UF : std::to_string(codigo);
}

}  // namespace detail_painelibscbsnfse

using namespace detail_painelibscbsnfse;

// The order matters. The lists are created before the combos and grids that are bound to them, and
// the observer and the first reading come last, because LeListas ends in Atualiza, which uses the
// credit and debit combos, both labels and two combos it finds by name.
TPainelIbsCbsNFSe::TPainelIbsCbsNFSe(TForm_Cadastro_NFSe& janela, QWidget* parent) : QWidget(parent), j_(janela) {
  setObjectName(QStringLiteral("tsIbsCbsNFSe"));
  using enum qv::data::TFieldType;
  // finNFSe, tpNFCredito, tpNFDebito, tpEnteGov and tpOper as the national layout's annex VI numbers them.
  Lista(cdsFinalidades_, ftInteger,
        {{Variant(0), "0 - NFS-e regular"}, {Variant(1), "1 - NFS-e de crédito"}, {Variant(2), "2 - NFS-e de débito"}});
  // The note stores the integer 1; the two digits of "01" exist in the caption alone.
  Lista(cdsCreditos_, ftInteger, {{Variant(1), "01 - Multa e juros"}});
  Lista(cdsDebitos_, ftInteger,
        {{Variant(1), "01 - Transferência de créditos para cooperativas"},
         {Variant(2), "02 - Anulação de crédito por saídas imunes/isentas"},
         {Variant(3), "03 - Débitos de notas fiscais não processadas na apuração"},
         {Variant(4), "04 - Multa e juros"},
         {Variant(5), "05 - Transferência de crédito de sucessão"},
         {Variant(6), "06 - Pagamento antecipado"},
         {Variant(7), "07 - Perda em estoque"}});
  // The 0 is a row of its own, so the user can take back a choice by picking it.
  Lista(cdsEntes_, ftInteger,
        {{Variant(0), "Não é compra governamental"}, {Variant(1), "1 - União"}, {Variant(2), "2 - Estado"},
         {Variant(3), "3 - Distrito Federal"}, {Variant(4), "4 - Município"}});
  Lista(cdsOperacoes_, ftInteger,
        {{Variant(0), "Não se aplica"},
         {Variant(1), "1 - Fornecimento com pagamento posterior"},
         {Variant(2), "2 - Recebimento do pagamento com fornecimento já realizado"},
         {Variant(3), "3 - Fornecimento com pagamento já realizado"},
         {Variant(4), "4 - Recebimento do pagamento com fornecimento posterior"},
         {Variant(5), "5 - Fornecimento e recebimento do pagamento concomitantes"}});
  // Filled by hand, since the rows come from the indicator table and not from a fixed list. The
  // code is kept as text, which preserves a leading zero.
  cdsIndicadores_.AddFieldDef("CODIGO", ftString, 6);
  cdsIndicadores_.AddFieldDef("TEXTO", ftString, 400);
  cdsIndicadores_.CreateDataSet();
  for (const auto& i : nfse::ibscbs::Indicadores()) {
    cdsIndicadores_.Append();
    cdsIndicadores_.FieldByName("CODIGO").SetAsString(i.codigo);
    cdsIndicadores_.FieldByName("TEXTO").SetAsString(i.codigo + " - " + i.operacao + ": " + i.local);
    cdsIndicadores_.Post();
  }
  // The CST and classification combos, and the filter Atualiza sets, count on these lists having
  // the columns CST and CCLASSTRIB.
  qv::app::CarregaListasIbsCbs(cdsCst_, cdsClassificacoes_, {"NFSe"});
  // Gives the reimbursement and deduction lists their columns, which the grids below and LeListas
  // need.
  ibscbs::CriaListas(cdsReembolsos, cdsDeducoes);

  auto& d = j_.cdsDados;
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(0, 0, 0, 0);
  // The page scrolls: at 1024×640 the header's pages share the height with the note's lines.
  auto* rolagem = new QScrollArea(this);
  rolagem->setObjectName(QStringLiteral("scrIbsCbsNFSe"));
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  fora->addWidget(rolagem);
  auto* conteudo = new QWidget;
  rolagem->setWidget(conteudo);
  auto* grade = new QGridLayout(conteudo);

  auto* operacao = new QGroupBox(QStringLiteral("Operação do IBS e da CBS (LC 214/2025)"));
  auto* fo = new QFormLayout(operacao);
  fo->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  auto* finalidade = Combo("lcbFinalidadeIbsCbs", d, "FINALIDADEIBSCBS", cdsFinalidades_, "CODIGO");
  fo->addRow(QStringLiteral("Finalidade"), finalidade);
  // Kept as members because Atualiza enables one or the other by the note's purpose.
  cbCredito_ = Combo("lcbTipoNotaCredito", d, "TIPONOTACREDITO", cdsCreditos_, "CODIGO");
  cbDebito_ = Combo("lcbTipoNotaDebito", d, "TIPONOTADEBITO", cdsDebitos_, "CODIGO");
  fo->addRow(QStringLiteral("Tipo da nota de crédito"), cbCredito_);
  fo->addRow(QStringLiteral("Tipo da nota de débito"), cbDebito_);
  auto* indicador = Combo("lcbIndicadorOperacao", d, "INDICADOROPERACAO", cdsIndicadores_, "CODIGO");
  fo->addRow(QStringLiteral("Indicador da operação"), indicador);
  // Atualiza writes here the place of the operation that the chosen indicator leads to.
  lblIndicador_ = Nota("lblIndicadorOperacao");
  fo->addRow(QString(), lblIndicador_);
  fo->addRow(QStringLiteral("CST IBS/CBS"), Combo("lcbCstIbsCbsNFSe", d, "CSTIBSCBS", cdsCst_, "CST"));
  auto* classe = Combo("lcbClassificacaoIbsCbsNFSe", d, "CCLASSTRIB", cdsClassificacoes_, "CCLASSTRIB");
  fo->addRow(QStringLiteral("Classificação IBS/CBS"), classe);
  // Holds the reductions of the chosen classification; it is blank when none is chosen or the list
  // does not have it.
  lblClassificacao_ = Nota("lblClassificacaoIbsCbsNFSe");
  fo->addRow(QString(), lblClassificacao_);
  auto* consumo = EditorLigado<DbCheckBox>("chkConsumoFinal", d, "CONSUMOFINAL");
  consumo->setText(QStringLiteral("Uso ou consumo pessoal"));
  auto* doacao = EditorLigado<DbCheckBox>("chkDoacao", d, "DOACAO");
  doacao->setText(QStringLiteral("Doação"));
  auto* marcas = new QHBoxLayout;
  marcas->addWidget(consumo);
  marcas->addWidget(doacao);
  marcas->addStretch(1);
  fo->addRow(QString(), marcas);
  grade->addWidget(operacao, 0, 0);

  auto* governo = new QGroupBox(QStringLiteral("Compra governamental e NFS-e referenciadas"));
  auto* fg = new QFormLayout(governo);
  fg->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  fg->addRow(QStringLiteral("Ente governamental"), Combo("lcbEnteGovernamentalNFSe", d, "ENTEGOVERNAMENTAL", cdsEntes_, "CODIGO"));
  fg->addRow(QStringLiteral("Tipo de operação"), Combo("lcbTipoOperacaoIbsCbs", d, "TIPOOPERACAOIBSCBS", cdsOperacoes_, "CODIGO"));
  auto* referencias = EditorLigado<DbMemo>("memNFSeReferenciadas", d, "NFSEREFERENCIADAS");
  referencias->setToolTip(QStringLiteral("As chaves das NFS-e referenciadas, uma por linha"));
  referencias->setMaximumHeight(60);
  fg->addRow(QStringLiteral("NFS-e referenciadas"), referencias);
  // The user types the person's external code, CODEXDESTINATARIO. The key the rest of the page
  // works with is CODDESTINATARIO, which PesquisaDestinatario fills from the person found.
  edDestinatario_ = EditorLigado<DbEdit>("edtCodDestinatario", d, "CODEXDESTINATARIO");
  // The pattern accepts an empty text too, since emptying the box is how the recipient is removed.
  edDestinatario_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edDestinatario_));
  // A typed code and the button end in the same search; the flag tells it which of the two asked.
  qv::core::gui::AoInformarCodigo(edDestinatario_, [this] { PesquisaDestinatario(false); });
  fg->addRow(QStringLiteral("Destinatário"),
             qv::core::gui::CodigoComBotao(edDestinatario_, "btnPesquisaDestinatario", [this] { PesquisaDestinatario(true); }));
  auto* nome = EditorLigado<DbEdit>("edtNomeDestinatario", d, "NOMEDESTINATARIO");
  // The name comes with the person found, so it cannot be typed apart from the code.
  nome->setReadOnly(true);
  fg->addRow(QString(), nome);
  // textEdited fires for the user's typing and not for text set by the program, so showing a note
  // without a recipient does not put it into edit. The key, the code and the name are cleared
  // together: a key left behind would still name the old person.
  connect(edDestinatario_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!t.trimmed().isEmpty()) return;
    qv::ui::guarded([this] {
      if (!EmEdicao(j_.cdsDados)) j_.cdsDados.Edit();
      for (const char* c : {"CODDESTINATARIO", "CODEXDESTINATARIO", "NOMEDESTINATARIO"}) j_.cdsDados.FieldByName(c).Clear();
    });
  });
  grade->addWidget(governo, 0, 1);

  auto* imovel = new QGroupBox(QStringLiteral("Imóvel (operações com bens imóveis)"));
  auto* fi = new QFormLayout(imovel);
  for (auto [rotulo, nomeEditor, campo] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"CIB", "edtImovelCib", "IMOVELCIB"}, {"Inscrição imobiliária", "edtImovelInscricao", "IMOVELINSCRICAO"},
           {"CEP", "edtImovelCep", "IMOVELCEP"}, {"Logradouro", "edtImovelLogradouro", "IMOVELLOGRADOURO"},
           {"Número", "edtImovelNumero", "IMOVELNUMERO"}, {"Bairro", "edtImovelBairro", "IMOVELBAIRRO"}})
    fi->addRow(QString::fromUtf8(rotulo), EditorLigado<DbEdit>(nomeEditor, d, campo));
  grade->addWidget(imovel, 1, 0);

  auto* calculados = new QGroupBox(QStringLiteral("IBS e CBS da NFS-e autorizada"));
  auto* fc = new QGridLayout(calculados);
  // Counts the fields over both loops below, two label and editor pairs to a row. The first loop
  // uses 0 and 1; "Base IBS/CBS" is then 2, at row 1, columns 0 and 1, and "Total da NFS-e" is 3,
  // at row 1, columns 2 and 3. The last, 13, ends row 6.
  int n = 0;
  for (auto [rotulo, nomeEditor, campo] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"Local de incidência", "edtLocalIncidenciaIbsCbs", "NOMELOCALINCIDENCIA"},
           {"UF de incidência", "edtUFIncidenciaIbsCbs", "UFINCIDENCIAIBSCBS"}}) {
    auto* e = EditorLigado<DbEdit>(nomeEditor, d, campo);
    // These fields show what the authorised note brought, so they take no typing.
    e->setReadOnly(true);
    fc->addWidget(new QLabel(QString::fromUtf8(rotulo)), n / 2, (n % 2) * 2);
    fc->addWidget(e, n / 2, (n % 2) * 2 + 1);
    ++n;
  }
  for (auto [rotulo, nomeEditor, campo] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"Base IBS/CBS", "edtBaseIbsCbs", "BASEIBSCBS"},
           {"Total da NFS-e", "edtValorTotalNFSe", "VALORTOTALNFSE"},
           {"Alíquota IBS UF (%)", "edtAliquotaIbsUF", "ALIQUOTAIBSUF"},
           {"Alíq. efetiva IBS UF (%)", "edtAliqEfetivaIbsUF", "ALIQEFETIVAIBSUF"},
           {"Alíquota IBS Mun. (%)", "edtAliquotaIbsMun", "ALIQUOTAIBSMUN"},
           {"Alíq. efetiva IBS Mun. (%)", "edtAliqEfetivaIbsMun", "ALIQEFETIVAIBSMUN"},
           {"Alíquota CBS (%)", "edtAliquotaCbs", "ALIQUOTACBS"},
           {"Alíq. efetiva CBS (%)", "edtAliqEfetivaCbs", "ALIQEFETIVACBS"},
           {"Valor IBS UF", "edtValorIbsUF", "VALORIBSUF"},
           {"Valor IBS Mun.", "edtValorIbsMun", "VALORIBSMUN"},
           {"Valor IBS", "edtValorIbs", "VALORIBS"},
           {"Valor CBS", "edtValorCbs", "VALORCBS"}}) {
    auto* e = EditorLigado<DbNumberEdit>(nomeEditor, d, campo);
    e->setReadOnly(true);
    fc->addWidget(new QLabel(QString::fromUtf8(rotulo)), n / 2, (n % 2) * 2);
    fc->addWidget(e, n / 2, (n % 2) * 2 + 1);
    ++n;
  }
  grade->addWidget(calculados, 1, 1);

  // The two lists, each with its own buttons; every cell is typed into.
  const auto listaComBotoes = [this](const char* titulo, const char* nomeGrade, DataSet& lista, const char* incluir,
                                     const char* nomeIncluir, const char* excluir, const char* nomeExcluir,
                                     std::vector<std::string> colunas) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    auto* v = new QVBoxLayout(g);
    auto* tabela = new QTableView;
    tabela->setObjectName(QString::fromLatin1(nomeGrade));
    // The table is the model's parent, so the model goes when the table does.
    auto* modelo = new qv::core::gui::DataSetTableModel(lista, tabela);
    modelo->SetColunas(colunas);
    // The same columns are shown and editable; a column added to a list's call below can be typed
    // into at once.
    modelo->SetCamposEditaveis(colunas);
    tabela->setModel(modelo);
    qv::core::gui::LigaGrid(tabela, modelo);
    // Editing starts with any trigger, merely moving to a cell included, so a new row can be
    // filled in cell by cell.
    tabela->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabela->setMinimumHeight(90);
    v->addWidget(tabela);
    auto* botoes = new QHBoxLayout;
    auto* mais = new QPushButton(QString::fromUtf8(incluir));
    mais->setObjectName(QString::fromLatin1(nomeIncluir));
    auto* menos = new QPushButton(QString::fromUtf8(excluir));
    menos->setObjectName(QString::fromLatin1(nomeExcluir));
    // `lista` refers to one of the page's own datasets, so the captured reference stays good after
    // this helper returns. The click runs inside guarded because Acrescenta throws when the note
    // is not being edited, and an exception must not pass into Qt's event loop.
    connect(mais, &QPushButton::clicked, this, [this, &lista] { qv::ui::guarded([this, &lista] { Acrescenta(lista); }); });
    connect(menos, &QPushButton::clicked, this, [this, &lista] { qv::ui::guarded([this, &lista] { Retira(lista); }); });
    botoes->addWidget(mais);
    botoes->addWidget(menos);
    botoes->addStretch(1);
    v->addLayout(botoes);
    return g;
  };
  // Spans both grid columns, as its ten columns need the whole width.
  grade->addWidget(listaComBotoes("Reembolsos, repasses e ressarcimentos (fora da base)", "grdReembolsos", cdsReembolsos,
                                  "Incluir Reembolso", "btnIncluirReembolso", "Excluir Reembolso", "btnExcluirReembolso",
                                  {"DOCUMENTO", "DESCRICAO", "MUNICIPIO", "FORNECEDOR", "NOMEFORNECEDOR", "EMISSAO",
                                   "COMPETENCIA", "TIPO", "DESCRICAOTIPO", "VALOR"}),
                   2, 0, 1, 2);
  grade->addWidget(listaComBotoes("Deduções e reduções da base do IBS e da CBS", "grdDeducoesIbsCbs", cdsDeducoes,
                                  "Incluir Dedução", "btnIncluirDeducaoIbsCbs", "Excluir Dedução",
                                  "btnExcluirDeducaoIbsCbs", {"TIPO", "DESCRICAO", "VALOR"}),
                   3, 0, 1, 2);
  // The groups take rows 0 to 3; the empty row 4 takes the spare height and keeps them together at
  // the top.
  grade->setRowStretch(4, 1);

  // Connected to activated, which Qt emits for a user's choice and not for an index set by code.
  // Atualiza reloads two of these combos, and with a signal for every change of index it could
  // call itself again.
  const auto atualiza = [this] { qv::ui::guarded([this] { Atualiza(); }); };
  for (auto* c : {finalidade, indicador, classe}) connect(c, &QComboBox::activated, this, atualiza);
  // This combo was not kept in a variable. It can be found by name because its group has by now
  // been added to the page's layout, which made it a descendant of the page.
  connect(findChild<QComboBox*>(QStringLiteral("lcbCstIbsCbsNFSe")), &QComboBox::activated, this, atualiza);
  // An observer hears of later changes alone, and the window's note may already be open, so the
  // first reading is made by hand.
  d.AddObserver(this);
  LeListas();
}

// The header is the window's and not the page's: it must not go on notifying a page that is gone.
TPainelIbsCbsNFSe::~TPainelIbsCbsNFSe() { qv::data::SoltaObservador(j_.cdsDados, *this); }

// Compares the new state with the last one seen, so a repeated notice of the same state does not
// reload the lists over what the user has typed.
void TPainelIbsCbsNFSe::StateChanged(DataSet& ds) {
  // A note opened for editing, or a new one, reads its lists; one saved or cancelled, too.
  const auto antes = std::exchange(estado_, ds.State());
  // Browse to edit, edit to browse and closed to insert all read the lists again. A change from
  // insert to edit does not, since the note is still the one being worked on and its lists may
  // hold changes not yet packed.
  if (antes != estado_ && (estado_ == DataSetState::dsBrowse || antes == DataSetState::dsBrowse ||
                           estado_ == DataSetState::dsInsert))
    LeListas();
}

// The flag stops a second reading from starting inside this one and makes Atualiza return at once
// while the rows are coming in. It is lowered before the call to Atualiza, which would otherwise
// do nothing.
void TPainelIbsCbsNFSe::LeListas() {
  if (lendo_) return;
  lendo_ = true;
  ibscbs::LeListas(Texto(j_.cdsDados, "DOCUMENTOSIBSCBS"), cdsReembolsos, cdsDeducoes);
  lendo_ = false;
  Atualiza();
}

// Packs the two lists into the header's field so that they are saved with the note. When the text
// equals the stored one the header is left alone, and a save with no change in the lists does not
// put it into edit.
void TPainelIbsCbsNFSe::AntesDeSalvar() {
  // Taken before Edit(): going from browse to edit makes StateChanged read the stored lists back
  // over the ones on the page, so the text must already be in hand.
  const std::string json = ibscbs::GravaListas(cdsReembolsos, cdsDeducoes);
  if (json == Texto(j_.cdsDados, "DOCUMENTOSIBSCBS")) return;
  if (!EmEdicao(j_.cdsDados)) j_.cdsDados.Edit();
  // Raised after Edit() and around the write alone, so that a notice caused by the new value
  // neither reads the lists nor refreshes the page halfway.
  lendo_ = true;
  // Empty lists are stored as null. Texto reads a null as an empty string, so the comparison above
  // finds them equal at the next save.
  if (json.empty()) j_.cdsDados.FieldByName("DOCUMENTOSIBSCBS").Clear();
  else j_.cdsDados.FieldByName("DOCUMENTOSIBSCBS").SetAsString(json);
  lendo_ = false;
}

// Offers the service's own codes to the note, field by field, and what the note already has stays.
// With an indicator filled in and no CST, the service gives its CST and the indicator is kept.
// Outside an edit or insert nothing is written, so looking at a note does not change it.
void TPainelIbsCbsNFSe::DoServico(const std::string& indicador, const std::string& cst,
                                  const std::string& classificacao) {
  if (!EmEdicao(j_.cdsDados)) return;
  for (auto [campo, valor] : std::initializer_list<std::pair<const char*, const std::string*>>{
           {"INDICADOROPERACAO", &indicador}, {"CSTIBSCBS", &cst}, {"CCLASSTRIB", &classificacao}})
    if (Texto(j_.cdsDados, campo).empty() && !valor->empty()) j_.cdsDados.FieldByName(campo).SetAsString(*valor);
  Atualiza();
}

// Looks the person up by the typed code, or through the button, and writes the recipient's three
// fields as a set. A text that does not parse as an integer, the empty one included, searches with
// code 0.
void TPainelIbsCbsNFSe::PesquisaDestinatario(bool botao) {
  const auto n = qv::data::ParseInteiro(edDestinatario_->text().toStdString()).value_or(0);
  auto pessoa = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", n, botao);
  if (!EmEdicao(j_.cdsDados)) j_.cdsDados.Edit();
  // With no person the three fields are emptied, so that a code that was not found does not stand
  // beside the previous person's key and name.
  if (!pessoa) {
    for (const char* c : {"CODDESTINATARIO", "CODEXDESTINATARIO", "NOMEDESTINATARIO"}) j_.cdsDados.FieldByName(c).Clear();
    return;
  }
  j_.cdsDados.FieldByName("CODDESTINATARIO").SetValue(pessoa->GetCampo("CODIGO"));
  j_.cdsDados.FieldByName("CODEXDESTINATARIO").SetValue(pessoa->GetCampo("CODIGOEXTERNO"));
  j_.cdsDados.FieldByName("NOMEDESTINATARIO").SetValue(pessoa->GetCampo("NOME"));
  // The recipient's municipality may be the place of the operation, so the label is worked out
  // again.
  Atualiza();
}

// The lists are datasets apart from the header and would accept rows at any time. The test ties
// them to the note's edit, and the message reaches the user through the guarded call of the
// button.
void TPainelIbsCbsNFSe::Acrescenta(DataSet& lista) {
  if (!EmEdicao(j_.cdsDados)) throw qv::core::AppError("Atenção", "Inclua ou altere a NFS-e para editar suas listas.");
  lista.Append();
  // The address tells which list it is. A reimbursement starts with today in both dates, for the
  // user to correct in the grid; the date is read once, so the two cannot differ around midnight.
  if (&lista == &cdsReembolsos) {
    const Variant hoje(qv::data::Date::Hoje());
    lista.FieldByName("EMISSAO").SetValue(hoje);
    lista.FieldByName("COMPETENCIA").SetValue(hoje);
  }
  // Posted at once, so the new row is complete in the list before the user fills in its cells.
  lista.Post();
}

void TPainelIbsCbsNFSe::Retira(DataSet& lista) {
  if (!EmEdicao(j_.cdsDados)) throw qv::core::AppError("Atenção", "Inclua ou altere a NFS-e para editar suas listas.");
  // With no row to remove the button does nothing.
  if (lista.Active() && !lista.IsEmpty()) lista.Delete();
}

// Remembers the last person asked for, since Atualiza runs at every choice in the combos and each
// reading goes to the register. There is one place: with a taker 10 and a recipient 20, each
// refresh reads both again, while a note with no separate recipient asks for the taker alone and
// reads once.
int TPainelIbsCbsNFSe::Municipio(std::int64_t pessoa) {
  if (pessoa != pessoaLida_) {
    // Read before the key is noted, so a reading that throws is not taken as done and the next
    // call tries again.
    municipioLido_ = MunicipioDaPessoa(pessoa);
    pessoaLida_ = pessoa;
  }
  return municipioLido_;
}

// Works from the note's current values and keeps none of its own from one call to the next, so it
// can be called after any change. The filters are set before the two combos reload, as the reload
// has to see the new rows.
void TPainelIbsCbsNFSe::Atualiza() {
  if (lendo_) return;
  const auto& d = j_.cdsDados;
  const auto finalidade = Inteiro(d, "FINALIDADEIBSCBS");
  // Purpose 1 opens the credit type, 2 the debit type, and 0 neither.
  cbCredito_->setEnabled(finalidade == 1);
  cbDebito_->setEnabled(finalidade == 2);
  // The indicators and classifications the correlation gives the note's service (its first line's item
  // and NBS); every one while it gives none.
  const auto& itens = j_.cdsItens;
  std::string federal, nbs;
  // Texto reads the row the cursor is on. With no lines both codes stay empty and the correlation
  // is asked with two empty strings.
  if (itens.Active() && !itens.IsEmpty()) {
    federal = nfse::ibscbs::ItemDe(Texto(itens, "CODFEDERAL"));
    nbs = nfse::ibscbs::NbsDigitos(Texto(itens, "CODIGONBS"));
  }
  const auto* correlacao = nfse::ibscbs::CorrelacaoDe(federal, nbs);
  const auto admitidos = nfse::ibscbs::IndicadoresDoServico(federal, nbs);
  // The dataset keeps the filter after this method returns, so the values are captured by copy;
  // the correlation pointer is tested for null and not followed. Once there is a correlation its
  // indicators are the whole choice: if it gives none, the list is empty.
  cdsIndicadores_.SetFilter([correlacao, admitidos](const qv::data::Registro& r) {
    return !correlacao || std::find(admitidos.begin(), admitidos.end(), r["CODIGO"].AsString()) != admitidos.end();
  });
  cdsIndicadores_.SetFiltered(true);
  const std::string cst = Texto(d, "CSTIBSCBS");
  const std::vector<std::string> classes = correlacao ? correlacao->classificacoes : std::vector<std::string>();
  // A row needs the note's CST and, when the correlation names classifications, must be one of
  // them; an empty set of classifications restricts nothing, unlike the indicators above. While
  // the note has no CST, a row passes only if its own CST is blank.
  cdsClassificacoes_.SetFilter([cst, classes](const qv::data::Registro& r) {
    return r["CST"].AsString() == cst &&
           (classes.empty() || std::find(classes.begin(), classes.end(), r["CCLASSTRIB"].AsString()) != classes.end());
  });
  cdsClassificacoes_.SetFiltered(true);
  // Only the two filtered lists change their rows.
  for (const char* nome : {"lcbIndicadorOperacao", "lcbClassificacaoIbsCbsNFSe"})
    if (auto* c = findChild<DbLookupCombo*>(QString::fromLatin1(nome))) c->RecarregaLista();

  // The place of the operation the indicator names, and that place's municipality.
  const std::string codigo = Texto(d, "INDICADOROPERACAO");
  // Stays empty for a code the indicator table does not know, which clears what the label said
  // before.
  QString texto;
  if (const auto* i = nfse::ibscbs::IndicadorDe(codigo)) {
    nfse::ibscbs::Partes p;
    // The four places an indicator may point to: the company's, the taker's, the recipient's and
    // the one where the service is provided. LocalDaOperacao picks among them by the indicator.
    p.fornecedor = apoio::CodigoMunicipioEmpresa();
    p.adquirente = Municipio(Inteiro(d, "CODTOMADOR"));
    const auto destinatario = Inteiro(d, "CODDESTINATARIO");
    // A note without a recipient of its own uses the taker's place: with CODDESTINATARIO 0 and a
    // taker in 3550308, both are 3550308.
    p.destinatario = destinatario > 0 ? Municipio(destinatario) : p.adquirente;
    p.prestacao = qv::text::Estreito<int>(Inteiro(d, "CODMUNICIPIO"), "CODMUNICIPIO");
    const int local = nfse::ibscbs::LocalDaOperacao(*i, p);
    // With local 3550308 the text ends in " - São Paulo/SP (3550308)". A local of 0 means the note
    // lacks the municipality the indicator asks for, and the text says so.
    texto = QStringLiteral("Local da operação: ") + QString::fromStdString(i->local) +
            (local ? QStringLiteral(" - ") + QString::fromStdString(NomeMunicipio(local)) + QStringLiteral(" (") +
                         QString::number(local) + QStringLiteral(")")
                   : QStringLiteral(" - não informado na nota"));
  } else if (codigo.empty()) {
    texto = QStringLiteral("Sem indicador: a NFS-e nacional leva o do serviço.");
  }
  lblIndicador_->setText(texto);
  const std::string classe = Texto(d, "CCLASSTRIB");
  QString reducoes;
  // Locate moves the list to the classification's row, and ReducoesDaClassificacao is handed the
  // dataset itself, so it is called only when the row was found.
  if (!classe.empty() && cdsClassificacoes_.Locate("CCLASSTRIB", {Variant(classe)}))
    reducoes = QString::fromStdString(qv::app::ReducoesDaClassificacao(cdsClassificacoes_));
  // Set even when empty, so the reductions of an earlier classification do not linger.
  lblClassificacao_->setText(reducoes);
}

}  // namespace qv::servicos
