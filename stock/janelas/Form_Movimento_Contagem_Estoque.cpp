/*
 * Searches, edits and saves stock counts, and turns a listed count into initial stock or an NF-e.
 * Pesquisar fills cdsPesquisa, and Excluir, GerarEstoque and GerarNFe act on its current row.
 * While a count is edited, cabecalho_ works on its header and painel_ on its lines in cdsItens,
 * with cdsItensOld loaded beside them. Incluir and Gravar both pass through PreparaGravacao, which
 * stops the save by throwing or completes header and adjustments before the base class writes.
 */
#include "stock/janelas/Form_Movimento_Contagem_Estoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/Produto.h"
#include "reports/Consulta.h"
#include "stock/ContagemEstoque.h"
#include "stock/janelas/PainelItensContagem.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Date;
using enum qv::core::TMensagem;

namespace {

// Shared beginning of two refusals; the trailing space is needed because ValidaStatus and Excluir
// append their own sentence to it.
constexpr const char* kSomenteAberta = "Contagem já gerou estoque inicial, ajuste de estoque ou está finalizada. ";


// Turns the stored status letter into the grid's text, so "J" shows as "Gerou Ajuste" and an
// unknown or empty letter as " - ". The status filter words some of them differently ("Abertas"
// for "A", "Finalizada" for "F") and keeps its own table in Pesquisar.
const char* TextoStatus(const std::string& s) {
  if (s == "A") return "Aberto";
  if (s == "G") return "Gerou Estoque Inicial";
  if (s == "J") return "Gerou Ajuste";
  if (s == "F") return "Finalizado";
  return " - ";
}

}  // namespace

TForm_Movimento_Contagem_Estoque::TForm_Movimento_Contagem_Estoque(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Movimento_Contagem_Estoque"));
  setWindowTitle(QStringLiteral("Contagem de Estoque"));
  // Closing the window also deletes it, so no pointer to it may be used after it has been closed
  // and control is back in the event loop.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TContagemEstoque";
  NomeClasseItem = "TContagemEstoqueItem";
  // These two names join a count to its lines: a line's CODCONTAGEMESTOQUE holds the CODIGO of its
  // count, the same link Editando loads the lines by.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCONTAGEMESTOQUE";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // Both datasets get the same fields because CarregaLinhas is handed the two together. A field
  // added to the lines belongs in this loop; labels and formats are set on cdsItens alone, the one
  // the panel shows.
  for (auto* cds : {&cdsItens, &cdsItensOld}) {
    using namespace qv::core;
    cds->AddFieldDef("CODIGO", ftInteger);
    cds->AddFieldDef("CODCONTAGEMESTOQUE", ftInteger);
    cds->AddFieldDef("CODPRODUTO", ftInteger);
    cds->AddFieldDef("CODIGOEXPRODUTO", ftInteger);
    cds->AddFieldDef("NOMEPRODUTO", ftString, 120);
    cds->AddFieldDef("QUANTIDADE", ftFloat);
    cds->AddFieldDef("QUANTIDADEAJUSTE", ftFloat);
    cds->AddFieldDef("CODUNIDADESAIDA", ftInteger);
    cds->CreateDataSet();
  }
  cdsItens.FieldByName("CODIGOEXPRODUTO").DisplayLabel = "Código";
  cdsItens.FieldByName("NOMEPRODUTO").DisplayLabel = "Produto";
  cdsItens.FieldByName("QUANTIDADE").DisplayLabel = "Quantidade";
  cdsItens.FieldByName("QUANTIDADE").DisplayFormat = "##,###,#0.000";
  cdsItens.FieldByName("QUANTIDADEAJUSTE").DisplayLabel = "Ajuste";

  // The active locations of the company, the principal one first proposed.
  ComboGrid("TLocalEstoque", cdsLocalEstoqueContagem, std::vector<std::string>{"ATIVO"},
            std::vector<Variant>{Variant("S")});

  // ---- search filters ----
  auto* filtros = new QGridLayout;
  chkFiltrarData_ = new QCheckBox(QStringLiteral("Filtrar Data Contagem"));
  chkFiltrarData_->setObjectName(QStringLiteral("chkFiltrarData"));
  filtroInicio_ = API::EditorData("dedtInicio");
  filtroFim_ = API::EditorData("dedtFim");
  cmbFiltrarStatus_ = new QComboBox;
  cmbFiltrarStatus_->setObjectName(QStringLiteral("cmbFiltrarStatus"));
  for (const char* s : {"Todas", "Abertas", "Gerou Estoque Inicial", "Finalizada", "Gerou Ajuste"})
    cmbFiltrarStatus_->addItem(QString::fromUtf8(s));
  chkFiltrarCodigo_ = new QCheckBox(QStringLiteral("Filtrar Código Contagem"));
  chkFiltrarCodigo_->setObjectName(QStringLiteral("chkFiltrarCodigo"));
  edtFiltroCodigo_ = new QLineEdit;
  edtFiltroCodigo_->setObjectName(QStringLiteral("edtFiltroCodigo"));
  SoDigitos(edtFiltroCodigo_);
  chkFiltrarDescricao_ = new QCheckBox(QStringLiteral("Filtrar Descrição Contagem"));
  chkFiltrarDescricao_->setObjectName(QStringLiteral("chkFiltrarDescricao"));
  edtFiltroDescricao_ = new QLineEdit;
  edtFiltroDescricao_->setObjectName(QStringLiteral("edtFiltroDescricao"));
  filtros->addWidget(chkFiltrarData_, 0, 0);
  filtros->addWidget(new QLabel(QStringLiteral("Início")), 0, 1);
  filtros->addWidget(filtroInicio_, 0, 2);
  filtros->addWidget(new QLabel(QStringLiteral("Fim")), 0, 3);
  filtros->addWidget(filtroFim_, 0, 4);
  filtros->addWidget(new QLabel(QStringLiteral("Status")), 0, 5);
  filtros->addWidget(cmbFiltrarStatus_, 0, 6);
  filtros->addWidget(chkFiltrarCodigo_, 1, 0);
  filtros->addWidget(edtFiltroCodigo_, 1, 1, 1, 2);
  filtros->addWidget(chkFiltrarDescricao_, 1, 3);
  filtros->addWidget(edtFiltroDescricao_, 1, 4, 1, 3);
  // The cast is unchecked: it relies on the base window giving its search panel a QVBoxLayout.
  static_cast<QVBoxLayout*>(PainelPesquisa()->layout())->addLayout(filtros);
  const auto limpa = [](QCheckBox* c) { c->setChecked(false); };
  // A code excludes the other two filters. Unticking them fires their own toggled(false), which
  // only resets and locks their editors and unticks nothing, so the handlers cannot call each
  // other in a loop.
  connect(chkFiltrarCodigo_, &QCheckBox::toggled, this, [=, this](bool v) {
    edtFiltroCodigo_->setReadOnly(!v);
    if (!v) edtFiltroCodigo_->clear();
    if (v) limpa(chkFiltrarData_), limpa(chkFiltrarDescricao_);
  });
  connect(chkFiltrarDescricao_, &QCheckBox::toggled, this, [=, this](bool v) {
    edtFiltroDescricao_->setReadOnly(!v);
    if (!v) edtFiltroDescricao_->clear();
    if (v) limpa(chkFiltrarData_), limpa(chkFiltrarCodigo_);
  });
  // The date unticks the code but not the description. Ticking the description first and the date
  // afterwards therefore searches by both, while the opposite order leaves the description alone,
  // since its handler unticks the date.
  connect(chkFiltrarData_, &QCheckBox::toggled, this, [=, this](bool v) {
    filtroInicio_->setReadOnly(!v);
    filtroFim_->setReadOnly(!v);
    // Switching the filter off restores the default interval, so ticking it again starts from the
    // last five days and not from old dates.
    if (!v) filtroInicio_->setDate(QDate::currentDate().addDays(-5)), filtroFim_->setDate(QDate::currentDate());
    if (v) limpa(chkFiltrarCodigo_);
  });
  // Ticked after the connect, so the handler runs and unlocks the date editors. Its ticked branch
  // sets no dates, hence the two lines that follow. The other two boxes start unticked and emit
  // nothing, so their editors are locked by hand.
  chkFiltrarData_->setChecked(true);
  filtroInicio_->setDate(QDate::currentDate().addDays(-5));
  filtroFim_->setDate(QDate::currentDate());
  edtFiltroCodigo_->setReadOnly(true);
  edtFiltroDescricao_->setReadOnly(true);

  // ---- "Gerar Estoque" beside the register buttons ----
  auto* gerar = Barra(1)->addButton(QStringLiteral("btnGerarEstoque"), QStringLiteral("Gerar Estoque"));
  // Qt does not support exceptions passing through its signal delivery, so the action runs inside
  // guarded.
  connect(gerar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { GerarEstoque(); }); });
  auto* opcoes = Barra(1)->addButton(QStringLiteral("btnOpcoesContagem"), QStringLiteral("Opções"));
  auto* menu = new QMenu(opcoes);
  const std::pair<const char*, void (TForm_Movimento_Contagem_Estoque::*)()> kAcoes[] = {
      {"NF-e Ajuste Entrada", &TForm_Movimento_Contagem_Estoque::GerarNFeEntradaAjuste},
      {"NF-e Ajuste Saída", &TForm_Movimento_Contagem_Estoque::GerarNFeSaidaAjuste},
      {"NFe Total Contagem Saída", &TForm_Movimento_Contagem_Estoque::GerarNFeSaidaContagem}};
  // Each menu entry copies its member pointer into the lambda, because kAcoes is a local array
  // that is gone by the time the user clicks. A new action needs only a new pair in the table.
  for (const auto& [texto, acao] : kAcoes)
    menu->addAction(QString::fromUtf8(texto), this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
  opcoes->setMenu(menu);
  // The button has no action of its own: a click opens the menu at once.
  opcoes->setPopupMode(QToolButton::InstantPopup);

  // ---- data tab ----
  auto* pagina = new QVBoxLayout(PaginaDados());
  cabecalho_ = new TCabecalhoContagem(cdsDados, cdsLocalEstoqueContagem, "edtDescricaoContagem", "dedtDataContagem",
                                      "lcbLocalEstoqueContagem");
  pagina->addWidget(cabecalho_);

  // ---- item panel ----
  painel_ = new TPainelItensContagem(
      cdsItens, qv::registers::TProduto::PesquisaProdutoContagem, [this] { return VerificaLimiteItens(); },
      {"CODIGOEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "QUANTIDADEAJUSTE"});
  pagina->addWidget(painel_, 1);
}

// The editors are child widgets and outlive this class's members, such as cdsLocalEstoqueContagem,
// until the QWidget base deletes them. They are therefore unhooked from their datasets first.
TForm_Movimento_Contagem_Estoque::~TForm_Movimento_Contagem_Estoque() { qv::core::gui::DesligaEditores(this); }

// Returns true when at least one count is listed. A ticked filter left blank gives a message, the
// focus on its editor and false, with the previous list untouched.
bool TForm_Movimento_Contagem_Estoque::Pesquisar() {
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // A code rules out the description and date filters, but the status below still applies: code 12
  // with "Finalizada" finds nothing if count 12 is still open.
  if (chkFiltrarCodigo_->isChecked()) {
    if (edtFiltroCodigo_->text().trimmed().isEmpty()) {
      edtFiltroCodigo_->setFocus();
      API::Mensagem("Digite o código da contagem!", TmErro);
      return false;
    }
    // The user types the external number. CODIGO, the key by which stock and NF-e are generated,
    // is a separate field that only travels with the row.
    c.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(edtFiltroCodigo_->text().trimmed().toLongLong()));
  } else {
    if (chkFiltrarDescricao_->isChecked()) {
      if (edtFiltroDescricao_->text().trimmed().isEmpty()) {
        edtFiltroDescricao_->setFocus();
        API::Mensagem("Digite a descrição da contagem!", TmErro);
        return false;
      }
      c.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike,
                      Variant(edtFiltroDescricao_->text().trimmed().toStdString()));
    }
    if (chkFiltrarData_->isChecked())
      c.SetFiltroView("DATACONTAGEM", qv::core::ftDate, qv::core::tcBetween, Variant(qv::core::gui::DeQDate(filtroInicio_->date())),
                      Variant(qv::core::gui::DeQDate(filtroFim_->date())));
  }
  // The texts must equal the combo's entries from the constructor, since the choice is compared by
  // text. "Todas" has no pair here, so it adds no status filter.
  static const std::pair<const char*, const char*> status[] = {
      {"Abertas", "A"}, {"Gerou Estoque Inicial", "G"}, {"Finalizada", "F"}, {"Gerou Ajuste", "J"}};
  for (const auto& [texto, letra] : status)
    if (cmbFiltrarStatus_->currentText() == QString::fromUtf8(texto))
      c.SetFiltroView("STATUS", qv::core::ftString, qv::core::tcIgual, Variant(letra));

  // Opened only after the input checks, so their messages do not appear under a waiting window; it
  // lasts until the method returns.
  const qv::core::gui::EsperaAberta espera("Pesquisando Contagem de Estoque.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::data::DataSet lidos;
  c.PesquisaContagemEstoque(lidos);
  // The columns are defined on the first search only; later ones find the dataset active and just
  // refill it.
  if (!cdsPesquisa.Active()) {
    using namespace qv::core;
    qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                             {"CODEXTERNO", ftInteger, 0, "Código"},
                                             {"DESCRICAO", ftString, 60, "Descrição"},
                                             {"DATACONTAGEM", ftDate, 0, "Data Contagem"},
                                             {"STATUSTEXTO", ftString, 30, "Status"},
                                             {"NFEENTRADA", ftString, 3, "NF-e Ent."},
                                             {"NFESAIDA", ftString, 3, "NF-e Saí."},
                                             {"STATUS", ftString, 1, "Status", false}});
  }
  cdsPesquisa.EmptyDataSet();
  // The result is copied row by row, not shown directly, because three grid columns are derived:
  // the status text and the two NF-e marks.
  for (lidos.First(); lidos.Active() && !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (const char* campo : {"CODIGO", "CODEXTERNO", "DESCRICAO", "DATACONTAGEM", "STATUS"})
      cdsPesquisa.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    cdsPesquisa.FieldByName("STATUSTEXTO").SetValue(Variant(TextoStatus(lidos.FieldByName("STATUS").AsString())));
    // A positive note code means the NF-e exists, so 87 shows "Sim" and 0 shows "Não".
    cdsPesquisa.FieldByName("NFEENTRADA").SetValue(Variant(lidos.FieldByName("CODNFETIPOENTRADA").AsInteger() > 0 ? "Sim" : "Não"));
    cdsPesquisa.FieldByName("NFESAIDA").SetValue(Variant(lidos.FieldByName("CODNFETIPOSAIDA").AsInteger() > 0 ? "Sim" : "Não"));
    cdsPesquisa.Post();
  }
  // The last row becomes the current one, and so the one that deletion and generation act on until
  // the user selects another.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}


void TForm_Movimento_Contagem_Estoque::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cabecalho_->Novo();
  // A new count has no saved lines, so those of a count opened earlier must not stay behind as its
  // previous state.
  cdsItensOld.EmptyDataSet();
  painel_->Esconde();
}



void TForm_Movimento_Contagem_Estoque::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // The lines are selected by the CODIGO in cdsDados, so this has to follow the base call that
  // opens the record.
  CarregaLinhas("TContagemEstoqueItem", "CODCONTAGEMESTOQUE", cdsDados.FieldByName("CODIGO").Value(), cdsItens, cdsItensOld);
  cabecalho_->Le();
  painel_->Esconde();
}

// Looks at the opened record in cdsDados, whereas Excluir works from the search list and checks
// the status of the listed row, as it stood at the last search.
bool TForm_Movimento_Contagem_Estoque::ValidaStatus() {
  if (cdsDados.FieldByName("STATUS").AsString() == "A") return true;
  API::Mensagem(std::string(kSomenteAberta) + "Alteração não permitida!", TmAdvertencia);
  return false;
}

bool TForm_Movimento_Contagem_Estoque::Excluir() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  if (cdsPesquisa.FieldByName("STATUS").AsString() != "A") {
    API::Mensagem(std::string(kSomenteAberta) + "Exclusão não permitida!", TmAdvertencia);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// Runs after a line was added, which is why the count may equal the limit but not pass it. With a
// limit of 3, a fourth line makes 4: the last row is deleted, 3 remain and the result is false.
// One call removes one line at most, and takes the last row to be the excess one.
bool TForm_Movimento_Contagem_Estoque::VerificaLimiteItens() {
  const int limite = TContagemEstoque::MaximoItensPermitido();
  if (cdsItens.RecordCount() <= limite) return true;
  cdsItens.Last();
  cdsItens.Delete();
  API::Mensagem("Permitido inserir dados de no máximo " + std::to_string(limite) + " itens por vez!", TmAdvertencia);
  return false;
}

// Common gate of Incluir and Gravar. Every refusal shows its own message and then throws
// SilentAbort, so that the base save after it is not reached.
void TForm_Movimento_Contagem_Estoque::PreparaGravacao() {
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Contagem de Estoque sem itens!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (painel_->EmEdicao()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  // Here a false result has already deleted the last line; the save still stops, so the user sees
  // the shortened list before trying again.
  if (!VerificaLimiteItens()) throw qv::core::SilentAbort();
  // The header goes first, ahead of the adjustments, which are worked out for the location chosen
  // in it.
  cabecalho_->Grava();
  {
    // The inner block ends the waiting window before the base class starts its save.
    const qv::core::gui::EsperaAberta espera("Validando Ajuste");
    TContagemEstoque::AbasteceValoresAjusteItens(cdsItens, cabecalho_->Local());
  }
}

void TForm_Movimento_Contagem_Estoque::Incluir() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Movimento_Contagem_Estoque::Gravar() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// Draws a key only if the count has none: a CODIGO that is null, not a number, 0 or negative
// counts as missing, while a count that already has key 37 keeps it.
void TForm_Movimento_Contagem_Estoque::InsereItem() {
  // The count's key comes from its sequence before the insert, so its lines can name it.
  if (ObjetoEdit && ObjetoEdit->GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    ObjetoEdit->SetCampo("CODIGO", ObjetoEdit->PegaFaixaGenerator(1).front());
  TForm_heranca_cadastro_Ribbon::InsereItem();
}

void TForm_Movimento_Contagem_Estoque::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // Both line sets are emptied, so nothing of the abandoned count is left for the next one.
  cdsItens.EmptyDataSet();
  cdsItensOld.EmptyDataSet();
  painel_->Esconde();
}

void TForm_Movimento_Contagem_Estoque::PesquisaResponsavel(const QString& codigo) {
  cabecalho_->PesquisaResponsavel(codigo);
}

void TForm_Movimento_Contagem_Estoque::GerarEstoque() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um registro para continuar!", TmAdvertencia);
    return;
  }
  const auto codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // The refusal comes as text, and an empty text means the count may proceed. It is asked before
  // the confirmation, so the user is not questioned about something that cannot be done.
  if (const auto recusa = TContagemEstoque::RecusaGerarEstoque(codigo); !recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  if (!API::Mensagem(TContagemEstoque::PerguntaGerarEstoque(codigo), TmConfirma)) return;
  // The list is searched again on success and on failure alike, because the status it shows may be
  // out of date. Leaving the try block destroys espera first, so Pesquisar opens its own waiting
  // window after this one is gone. The rethrow leaves the error to the caller.
  try {
    const qv::core::gui::EsperaAberta espera("Gerando estoque, aguarde...");
    TContagemEstoque::GerarEstoqueInicial(codigo);
  } catch (...) {
    Pesquisar();
    throw;
  }
  Pesquisar();
}

void TForm_Movimento_Contagem_Estoque::GerarNFeEntradaAjuste() {
  GerarNFe(static_cast<int>(TipoNFeMovimento::ContagemEntrada));
}
void TForm_Movimento_Contagem_Estoque::GerarNFeSaidaAjuste() {
  GerarNFe(static_cast<int>(TipoNFeMovimento::ContagemSaida));
}
void TForm_Movimento_Contagem_Estoque::GerarNFeSaidaContagem() {
  GerarNFe(static_cast<int>(TipoNFeMovimento::ContagemTotal));
}

// Takes the kind as int, as the header declares it, and casts it back here; the three callers pass
// enumerators of TipoNFeMovimento.
void TForm_Movimento_Contagem_Estoque::GerarNFe(int t) {
  const auto tipo = static_cast<TipoNFeMovimento>(t);
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um registro para continuar!", TmAdvertencia);
    return;
  }
  // Declared outside the block so that the note outlives the waiting window, which has to be gone
  // before the NF-e window opens.
  NFeOrigem nfe;
  {
    const qv::core::gui::EsperaAberta espera(tipo == TipoNFeMovimento::ContagemEntrada
                                                 ? "Montando NF-e de Ajuste do Tipo Entrada."
                                             : tipo == TipoNFeMovimento::ContagemSaida
                                                 ? "Montando NF-e de Ajuste do Tipo Saída."
                                                 : "Montando NF-e de Tipo Saída.");
    nfe = MontaNFeContagem(cdsPesquisa.FieldByName("CODIGO").AsInteger(), tipo, EmpresaLogadaNFe());
  }
  const auto& abre = AbridorNFeOrigem();
  // The opener is a callable that can be empty; in that case the built note is dropped and this
  // window stays open.
  if (!abre) {
    API::Mensagem("A janela de NF-e não está disponível nesta instalação.", TmAdvertencia);
    return;
  }
  // The count window opens again when the NF-e window closes; an adjustment closes it whatever the
  // outcome, the total exit once its note is built.
  if (tipo != TipoNFeMovimento::ContagemTotal) {
    // Closing in a destructor covers both ways out: the normal return and an exception thrown by
    // abre.
    struct Fecha {
      QWidget* w;
      ~Fecha() { w->close(); }
    } fecha{this};
    abre(nfe);
    return;
  }
  // An exception here skips close(), so the count window stays open.
  abre(nfe);
  close();
}

}  // namespace qv::estoque
