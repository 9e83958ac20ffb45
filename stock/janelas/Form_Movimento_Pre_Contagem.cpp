/*
 * Runs the stock pre-count window: a search grid whose open rows can be marked and converted, and
 * a data tab with a header and item lines. Pesquisar rebuilds cdsPesquisa and clears the marks;
 * MarcaLinha and MarcarTodos set them, keeping marcados_ and localMarcado_ in step with the rows;
 * Converte gathers the marked rows, hands them to the conversion functions and searches again. On
 * the data tab, Inserindo and Editando prepare the header, the lines and the item panel after the
 * base class has done its part. Incluir and Gravar both pass through PreparaGravacao, which throws
 * to stop a save that fails its checks.
 */
#include "stock/janelas/Form_Movimento_Pre_Contagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Produto.h"
#include "reports/Consulta.h"
#include "stock/ConversaoPreContagem.h"
#include "stock/ItensContagem.h"
#include "stock/janelas/PainelItensContagem.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

// Maps the one-letter STATUS to the grid text. Any other value, an empty one included, shows as a
// dash, so a new status needs a line here as well as a look at the checks on "A", "G" and "C" in
// the methods below.
const char* TextoStatusPreContagem(const std::string& s) {
  if (s == "A") return "Aberto";
  if (s == "G") return "Gerou Contagem";
  if (s == "C") return "Convertida";
  return " - ";
}

// The space key in the search grid marks the row.
class MarcaComEspaco : public QObject {
 public:
  // The window is both the parent and the target: Qt deletes the filter with the window, so
  // janela_ needs no release of its own.
  MarcaComEspaco(TForm_Movimento_Pre_Contagem* janela) : QObject(janela), janela_(janela) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Returning false lets the grid handle every other event as usual. For the space key the true
    // below consumes the event, so the grid does not also act on it.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Space) return false;
    // The guard keeps an exception from MarcaLinha from escaping into Qt's event dispatch.
    qv::ui::guarded([this] { janela_->MarcaLinha(); });
    return true;
  }

 private:
  TForm_Movimento_Pre_Contagem* janela_;
};

}  // namespace

TForm_Movimento_Pre_Contagem::TForm_Movimento_Pre_Contagem(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Movimento_Pre_Contagem"));
  setWindowTitle(QStringLiteral("Pré Contagem de Estoque"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPreContagem";
  NomeClasseItem = "TPreContagemItem";
  // The item lines hang on the document through CODPRECONTAGEM = CODIGO. The same field name
  // appears in the line structure below and in Editando's CarregaLinhas call, so the three must
  // change together.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODPRECONTAGEM";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // Both sets get the same structure because CarregaLinhas later receives them as a pair, the
  // lines being edited and their old counterpart.
  for (auto* cds : {&cdsItens, &cdsItensOld}) {
    using namespace qv::core;
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger, 0, "Código", false},
                                      {"CODPRECONTAGEM", ftInteger, 0, "Pré Contagem", false},
                                      {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                      {"CODIGOEXPRODUTO", ftInteger, 0, "Código"},
                                      {"NOMEPRODUTO", ftString, 120, "Produto"},
                                      {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                      {"CODUNIDADESAIDA", ftInteger, 0, "Unidade", false}});
  }
  // Only locations with ATIVO = "S" are requested. This set feeds the header's location list and
  // also gives Pesquisar the location names for the grid.
  ComboGrid("TLocalEstoque", cdsLocalEstoqueContagem, std::vector<std::string>{"ATIVO"},
            std::vector<Variant>{Variant("S")});

  // ---- search filters ----
  auto* filtros = new QHBoxLayout;
  chkFiltrarData_ = new QCheckBox(QStringLiteral("Filtrar Data Pré Contagem"));
  chkFiltrarData_->setObjectName(QStringLiteral("chkFiltrarData"));
  chkFiltrarData_->setChecked(true);
  filtroInicio_ = API::EditorData("dedtInicio");
  filtroFim_ = API::EditorData("dedtFim");
  // The default period runs from five days ago to today: opened on the 20th, it starts at the
  // 15th.
  filtroInicio_->setDate(QDate::currentDate().addDays(-5));
  filtroFim_->setDate(QDate::currentDate());
  cmbFiltrarStatus_ = new QComboBox;
  cmbFiltrarStatus_->setObjectName(QStringLiteral("cmbFiltrarStatus"));
  // Pesquisar compares these texts literally, so renaming one here without changing it there would
  // drop its filter. "Todas" matches neither comparison and adds no status condition, which makes
  // it the choice that can list converted documents.
  for (const char* s : {"Todas", "Abertas", "Gerou Contagem"}) cmbFiltrarStatus_->addItem(QString::fromUtf8(s));
  filtros->addWidget(chkFiltrarData_);
  filtros->addWidget(new QLabel(QStringLiteral("Início")));
  filtros->addWidget(filtroInicio_);
  filtros->addWidget(new QLabel(QStringLiteral("Fim")));
  filtros->addWidget(filtroFim_);
  filtros->addWidget(new QLabel(QStringLiteral("Status")));
  filtros->addWidget(cmbFiltrarStatus_);
  filtros->addStretch(1);
  static_cast<QVBoxLayout*>(PainelPesquisa()->layout())->addLayout(filtros);

  // ---- options beside the register buttons ----
  auto* gerar = Barra(1)->addButton(QStringLiteral("btnGerarContagem"), QStringLiteral("Gerar Contagem"));
  auto* converter = Barra(1)->addButton(QStringLiteral("btnConverterContagens"), QStringLiteral("Converter Contagens"));
  auto* marcar = Barra(3)->addButton(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos"));
  auto* desmarcar = Barra(3)->addButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
  // The two conversions share Converte; the flag picks the result, false for a count and true for
  // a new pre-count.
  connect(gerar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Converte(false); }); });
  connect(converter, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Converte(true); }); });
  connect(marcar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcarTodos(true); }); });
  connect(desmarcar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcarTodos(false); }); });
  Grid()->installEventFilter(new MarcaComEspaco(this));

  // ---- data tab ----
  auto* pagina = new QVBoxLayout(PaginaDados());
  cabecalho_ = new TCabecalhoContagem(cdsDados, cdsLocalEstoqueContagem, "edtDescricaoPreContagem",
                                      "dedtDataPreContagem", "lcbLocalEstoquePreContagem");
  pagina->addWidget(cabecalho_);

  painel_ = new TPainelItensContagem(cdsItens, qv::registers::TProduto::PesquisaProdutoPreContagem, {},
                                     {"CODIGOEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE"});
  auto* total = new QToolButton;
  total->setObjectName(QStringLiteral("btnContTotalEstoque"));
  total->setText(QStringLiteral("Cont. Total Estoque"));
  total->setToolTip(QStringLiteral(
      "Executar essa ação adicionará todos os produtos ativos na relação de itens da pré contagem, \r\n"
      "para produtos negativos será lançada a quantidade zerada. Caso já houver itens lançados a \r\n"
      "quantidade será somada ao item relacionado."));
  painel_->Operacoes()->insertWidget(3, total);
  // The confirmation comes first because the operation goes over the whole product stock and
  // changes the item list; a refusal leaves the list as it was.
  connect(total, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (API::Mensagem("Esse procedimento pode ser demorado, dependendo da quantidade de dados cadastrado na "
                        "empresa. Deseja realmente realizar essa ação?",
                        TmConfirma))
        ContagemTotalEstoque();
    });
  });
  pagina->addWidget(painel_, 1);
}

// The destructor body runs before the members and the child widgets are destroyed, so the editors
// are dealt with while the datasets they work on still exist.
TForm_Movimento_Pre_Contagem::~TForm_Movimento_Pre_Contagem() { qv::core::gui::DesligaEditores(this); }

// Builds the filter from the panel, reads the rows into a local set and copies them into
// cdsPesquisa, adding the location name, the status text and cleared marks. Returns false when
// nothing was found. The company condition is applied whatever the panel says.
bool TForm_Movimento_Pre_Contagem::Pesquisar() {
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (chkFiltrarData_->isChecked())
    c.SetFiltroView("DATAPRECONTAGEM", qv::core::ftDate, qv::core::tcBetween,
                    Variant(qv::core::gui::DeQDate(filtroInicio_->date())),
                    Variant(qv::core::gui::DeQDate(filtroFim_->date())));
  if (cmbFiltrarStatus_->currentText() == QStringLiteral("Abertas"))
    c.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant("A"));
  else if (cmbFiltrarStatus_->currentText() == QStringLiteral("Gerou Contagem"))
    c.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant("G"));
  const qv::core::gui::EsperaAberta espera("Pesquisando Pré Contagem.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::data::DataSet lidos;
  c.PesquisaPreContagem(lidos);
  // The structure is defined on the first search only; later ones just empty the set. MARCADO is
  // the value the code tests and MARCA the "X" shown for it, so the two must always be written
  // together.
  if (!cdsPesquisa.Active()) {
    using namespace qv::core;
    qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                             {"MARCA", ftString, 3, " "},
                                             {"CODEXTERNO", ftInteger, 0, "Código"},
                                             {"DESCRICAO", ftString, 60, "Descrição"},
                                             {"DATAPRECONTAGEM", ftDate, 0, "Dt. Pré Cont."},
                                             {"LOCAL", ftString, 20, "Local de Estoque"},
                                             {"STATUSTEXTO", ftString, 20, "Status"},
                                             {"STATUS", ftString, 1, "Status", false},
                                             {"CODLOCALESTOQUE", ftInteger, 0, "Local", false},
                                             {"CODRESPONSAVEL", ftInteger, 0, "Responsável", false},
                                             {"MARCADO", ftBoolean, 0, "Marcado", false}});
  }
  cdsPesquisa.EmptyDataSet();
  // The new rows all start unmarked, so the count and the location left from the previous marks
  // have to go too; otherwise MarcaLinha would refuse rows because of marks that no longer exist.
  localMarcado_ = 0;
  marcados_ = 0;
  for (lidos.First(); lidos.Active() && !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (const char* campo : {"CODIGO", "CODEXTERNO", "DESCRICAO", "DATAPRECONTAGEM", "STATUS", "CODRESPONSAVEL"})
      cdsPesquisa.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    // The location is read as text and parsed; a blank or non-numeric value becomes 0. A code
    // absent from the loaded locations leaves LOCAL unfilled, while the row itself is still
    // listed.
    const auto local = qv::text::LeInteiro<long long>(lidos.FieldByName("CODLOCALESTOQUE").AsString()).value_or(0);
    cdsPesquisa.FieldByName("CODLOCALESTOQUE").SetValue(Variant(static_cast<std::int64_t>(local)));
    if (cdsLocalEstoqueContagem.Locate("CODIGO", {Variant(static_cast<std::int64_t>(local))}))
      cdsPesquisa.FieldByName("LOCAL").SetValue(cdsLocalEstoqueContagem.FieldByName("DESCRICAO").Value());
    cdsPesquisa.FieldByName("STATUSTEXTO").SetValue(Variant(TextoStatusPreContagem(lidos.FieldByName("STATUS").AsString())));
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(false));
    cdsPesquisa.FieldByName("MARCA").SetValue(Variant(""));
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Toggles the mark of the current row. A row from another location than the marked ones is refused
// with a message, and one whose status is not "A" is passed over silently.
void TForm_Movimento_Pre_Contagem::MarcaLinha() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const auto local = cdsPesquisa.FieldByName("CODLOCALESTOQUE").AsInteger();
  if (localMarcado_ > 0 && local != localMarcado_) {
    API::Mensagem("Só é permitido selecionar pré contagem com o mesmo local de estoque!", TmAdvertencia);
    return;
  }
  if (cdsPesquisa.FieldByName("STATUS").AsString() != "A") return;
  const bool marcado = !cdsPesquisa.FieldByName("MARCADO").AsBoolean();
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marcado));
  cdsPesquisa.FieldByName("MARCA").SetValue(Variant(marcado ? "X" : ""));
  cdsPesquisa.Post();
  // The location is held while marks remain. With two rows of location 4 marked, unmarking one
  // leaves count 1 and location 4; unmarking the other gives 0 and 0, and a row of any location
  // can start a new selection.
  marcados_ = std::max(0, marcados_ + (marcado ? 1 : -1));
  localMarcado_ = marcados_ > 0 ? local : 0;
  // Moves on so that repeated presses of the space key mark successive rows; the test keeps the
  // cursor on the last row instead of running past it.
  if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
}

void TForm_Movimento_Pre_Contagem::MarcarTodos(bool marcar) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há dados para a seleção!", TmAdvertencia);
    return;
  }
  // The loop below moves the dataset's cursor, so the row the user was on is remembered and
  // restored at the end.
  const int atual = cdsPesquisa.RecNo();
  localMarcado_ = 0;
  marcados_ = 0;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // The first open row sets the location for the rest. With open rows at locations 2, 3 and 2,
    // the first and third are marked and the second is not. Rows that fail the test are written
    // too, which clears any earlier mark; with marcar false that happens to every row.
    const bool marca = marcar && cdsPesquisa.FieldByName("STATUS").AsString() == "A" &&
                       (localMarcado_ == 0 || localMarcado_ == cdsPesquisa.FieldByName("CODLOCALESTOQUE").AsInteger());
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marca));
    cdsPesquisa.FieldByName("MARCA").SetValue(Variant(marca ? "X" : ""));
    cdsPesquisa.Post();
    if (marca) ++marcados_, localMarcado_ = cdsPesquisa.FieldByName("CODLOCALESTOQUE").AsInteger();
  }
  cdsPesquisa.SetRecNo(atual);
}

void TForm_Movimento_Pre_Contagem::Converte(bool novaPreContagem) {
  OrigemConversao origem;
  for (cdsPesquisa.First(); cdsPesquisa.Active() && !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (!cdsPesquisa.FieldByName("MARCADO").AsBoolean()) continue;
    // The first marked row in grid order supplies the responsible person and the location for the
    // whole conversion; later rows add only their codes. The two code lists are filled together,
    // so equal positions refer to the same document.
    if (origem.codigos.empty()) {
      origem.responsavel = cdsPesquisa.FieldByName("CODRESPONSAVEL").AsInteger();
      origem.localEstoque = cdsPesquisa.FieldByName("CODLOCALESTOQUE").AsInteger();
    }
    origem.codigos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
    origem.codigosExternos.push_back(cdsPesquisa.FieldByName("CODEXTERNO").AsInteger());
  }
  if (origem.codigos.empty()) {
    API::Mensagem("É necessário selecionar ao menos um registro para continuar", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  try {
    // The wait notice lives inside the try block, so it is gone before either Pesquisar call opens
    // its own.
    const qv::core::gui::EsperaAberta espera(novaPreContagem ? "Inserindo Nova Pré Contagem."
                                                             : "Inserindo Contagem(ns).");
    if (novaPreContagem) ConvertePreContagemParaNovaPreContagem(origem);
    else ConvertePreContagemParaContagem(origem);
  } catch (...) {
    // A failed conversion also refreshes the grid, so it shows the stored state with the marks
    // cleared; the rethrow then lets the button's guard handle the error.
    Pesquisar();
    throw;
  }
  Pesquisar();
}


// The location can be chosen only while there are no lines. The state is computed at the moment of
// the call, so this must run after the lines have been loaded or changed.
void TForm_Movimento_Pre_Contagem::AtualizaLocal() { cabecalho_->Locais()->setEnabled(cdsItens.IsEmpty()); }

void TForm_Movimento_Pre_Contagem::ContagemTotalEstoque() {
  qv::data::DataSet estoque;
  {
    const qv::core::gui::EsperaAberta espera("Pesquisando Produto(s).");
    qv::registers::TProduto::PesquisaTotalEstoqueProdutoPreContagem(estoque, cabecalho_->Local());
  }
  SomaEstoqueTotal(cdsItens, estoque);
  AtualizaLocal();
  API::Mensagem("Produtos inseridos com sucesso!", TmAviso);
}

void TForm_Movimento_Pre_Contagem::PesquisaResponsavel(const QString& codigo) {
  cabecalho_->PesquisaResponsavel(codigo);
}

void TForm_Movimento_Pre_Contagem::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cabecalho_->Novo();
  cdsItensOld.EmptyDataSet();
  painel_->Esconde();
  AtualizaLocal();
}

void TForm_Movimento_Pre_Contagem::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The key comes from cdsDados, so the base call has to come first; AtualizaLocal comes last
  // because it depends on the lines loaded here.
  CarregaLinhas("TPreContagemItem", "CODPRECONTAGEM", cdsDados.FieldByName("CODIGO").Value(), cdsItens, cdsItensOld);
  cabecalho_->Le();
  painel_->Esconde();
  AtualizaLocal();
}

// Tests the document in cdsDados, whereas Excluir tests the row selected in the search grid. Only
// "A" passes; any other status brings the message and false.
bool TForm_Movimento_Pre_Contagem::ValidaStatus() {
  if (cdsDados.FieldByName("STATUS").AsString() == "A") return true;
  API::Mensagem("Contagem já gerou estoque inicial, ajuste de estoque ou está finalizada. Alteração não permitida!",
                TmAdvertencia);
  return false;
}

// An empty list returns false without a message. "G" and "C" are refused because those documents
// already served a count or a conversion; any other status goes on to the base class deletion.
bool TForm_Movimento_Pre_Contagem::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
  if (status == "G") {
    API::Mensagem("Pré Contagem já foi utilizada em uma contagem. Exclusão não permitida!", TmAdvertencia);
    return false;
  }
  if (status == "C") {
    API::Mensagem("Pré Contagem já foi utilizada em uma conversão. Exclusão não permitida!", TmAdvertencia);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// Shared gate of Incluir and Gravar. Each failed check shows its message and throws SilentAbort,
// so the base class save after it is not reached.
void TForm_Movimento_Pre_Contagem::PreparaGravacao() {
  std::string problemas;
  // The description is read from the editor, since the header is written only at the end of this
  // method, while the responsible person is read from cdsDados. Both faults are collected first,
  // so a blank description with responsible code 0 gives one message naming the two.
  if (cabecalho_->Descricao()->text().trimmed().isEmpty()) problemas += " - Descrição. \r\n";
  if (cdsDados.FieldByName("CODRESPONSAVEL").AsInteger() == 0) problemas += " - Responsável. \r\n";
  if (!problemas.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + problemas, TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Pré Contagem sem itens!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (painel_->EmEdicao()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  // The header is written only after all checks have passed, so a refused save does not get this
  // far.
  cabecalho_->Grava();
}

void TForm_Movimento_Pre_Contagem::Incluir() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Movimento_Pre_Contagem::Gravar() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

void TForm_Movimento_Pre_Contagem::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // Both line sets are emptied together, so no lines of the abandoned edit remain in either, and
  // the item panel is hidden with them.
  cdsItens.EmptyDataSet();
  cdsItensOld.EmptyDataSet();
  painel_->Esconde();
}

}  // namespace qv::estoque
