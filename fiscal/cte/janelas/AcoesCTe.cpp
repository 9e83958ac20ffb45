// The actions of the CT-e window on the document selected in its list: each one that talks to the
// authority, prints or exports creates its own driver, which shows its results and errors; the
// window adds its checks, wait texts and the list refreshed on the same document.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <filesystem>

#include "app/integracao/Dominio.h"
#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/PesquisaUseCase.h"
#include "fiscal/cte/envio/CteUtils.h"
#include "fiscal/cte/registro/Cte.h"
#include "fiscal/cte/registro/PapeisCTe.h"
#include "fiscal/cte/janelas/EditoresCTe.h"
#include "fiscal/cte/janelas/Form_Input_Atualizar_Xml_Cte.h"
#include "fiscal/cte/janelas/Form_Input_Faturamento_CTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::cte {

namespace {
// The list searched again on the document also when the action failed halfway.
struct RefazNaSaida {
  // Borrowed pointer: the guard lives on the stack of one of the window's own methods, so it must
  // not be stored or outlive that call.
  TForm_Cadastro_CTe* j;
  // Taken when the guard is built, before the action runs, because the search moves the list. With
  // 0 the list is searched but no row is sought.
  std::int64_t codigo;
  ~RefazNaSaida() {
    // A destructor must not let an exception out, least of all while another one is unwinding the
    // stack, so the search runs inside guarded.
    qv::ui::guarded([this] { j->PesquisaEPosiciona(codigo); });
  }
};
}  // namespace

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

// Builds both bars, the options menu and their connections. If either bar is missing it stops
// before connecting anything, which is why ModoEnvioEmail tests both bar pointers before using
// them.
void TForm_Cadastro_CTe::MontaAcoes() {
  auto* barra = editores::BarraAcoes(this, "Ferramentas", "dxBarFerramentas");
  barraEmail_ = editores::BarraAcoes(this, "Enviar Email", "dxBarEmail");
  if (!barra || !barraEmail_) return;
  barraFerramentas_ = barra;
  // Joins a signal to an action. The window is the connection's context, so Qt drops the
  // connection with it; each slot holds its own copy of f and runs it inside guarded, so no
  // exception reaches Qt's event loop.
  auto liga = [this](auto* origem, auto sinal, std::function<void()> f) {
    connect(origem, sinal, this, [f] { qv::ui::guarded(f); });
  };
  auto* envio = barra->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  liga(envio, &QToolButton::clicked, [this] { EnviarCTe(false); });
  auto* opcoes = barra->addButton(QStringLiteral("btnOpcoesCTe"), QStringLiteral("Opções CT-e"));
  // The button has no action of its own: a click opens the menu at once.
  opcoes->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(opcoes);
  menu->setObjectName(QStringLiteral("mnuOpcoesCTe"));
  auto item = [&](const char* nome, const char* texto, std::function<void()> f) {
    editores::ItemMenu(menu, this, nome, texto, std::move(f));
  };
  menu->addSection(QStringLiteral("Operações"));
  item("actGerarValidar", "Gerar e Validar (Sem envio)", [this] { GerarValidar(); });
  item("actImprimirCTe", "Imprimir CT-e", [this] { Imprimir(); });
  item("actSalvarPDF", "Salvar PDF", [this] { SalvarPDF(); });
  item("actSalvarXML", "Salvar XML", [this] { SalvarXML(); });
  item("actEnviarEmail", "Enviar Email", [this] { EnviarEmailCTe(); });
  item("actEnviarEmailVarios", "Enviar Email (Vários XMLs)", [this] { ModoEnvioEmail(true); });
  item("actPrevisaoDacte", "Previsão Dacte", [this] { PrevisaoDacte(); });
  item("actImprimirUltimoEvento", "Imprimir Ult. Evento CT-e", [this] { ImprimirUltimoEvento(); });
  item("actEnviarContingencia", "Enviar em contingência", [this] { EnviarCTe(true); });
  // One column at 1024×640: the documents' one-command sections side by side, the longer ones in
  // branches (a menu taller than the screen spills into a second column).
  menu->addSection(QStringLiteral("Documento"));
  item("actCancelarCTe", "Cancelar CT-e", [this] { CancelarCTe(); });
  item("actSubcontratarCTe", "Subcontratar CT-e", [this] { IncluirCteSubContratacaoXML({}); });
  item("actSubstituirCTe", "Substituir de CT-e", [this] { SubstituirCTe(); });
  item("actComplementarCTe", "Complementar Valores CTe", [this] { ComplementarCTe(); });
  item("actCartaCorrecao", "Carta de Correção ", [this] { AbreCartaCorrecao(); });
  menu->addSeparator();
  QMenu* ramo = menu->addMenu(QStringLiteral("Eventos"));
  // Adds to whichever branch ramo points to at the moment of the call. ramo is captured by
  // reference, so each assignment from addMenu sends the following entries to the new submenu;
  // moving an entry across such an assignment moves it to another branch.
  const auto noRamo = [&](const char* nome, const char* texto, std::function<void()> f) {
    editores::ItemMenu(ramo, this, nome, texto, std::move(f));
  };
  // The argument is the event kind that EntregaCTe expects: 0 proof of delivery, 1 failed
  // delivery, 2 cancellation. The menu order differs from the numeric order.
  noRamo("actComprovanteEntrega", "Comprovante de Entrega", [this] { EntregaCTe(0); });
  noRamo("actCancelamentoEntrega", "Cancelamento de Entrega", [this] { EntregaCTe(2); });
  noRamo("actInsucessoEntrega", "Insucesso de Entrega", [this] { EntregaCTe(1); });
  ramo = menu->addMenu(QStringLiteral("Serviços"));
  noRamo("actStatusServico", "Verificar Status do Serviço", [this] { VerificarStatusServico(); });
  noRamo("actStatusCTe", "Verificar Status do CT-e", [this] { VerificarStatusCTe(); });
  noRamo("actImportarEDI", "Importar EDI (.Txt)", [this] {
    // The list shows what was created, also when the import stopped halfway.
    const RefazNaSaida refaz{this, CodigoLinha()};
    ImportarEDI();
  });
  noRamo("actAtualizarXmlCTe", "Atualizar Xml CT-e", [this] { AtualizarXmlCTe(); });
  ramo = menu->addMenu(QStringLiteral("Integração Domínio"));
  noRamo("actIntegraDominioCTe", "Integra Cte's Filtrados (Autorizadas/Cancelados)", [this] { IntegraDominioCTe(); });
  ramo = menu->addMenu(QStringLiteral("Faturamento"));
  noRamo("actFaturarCTe", "Faturar CT-e", [this] { FaturarCTe(); });
  noRamo("actEstornarFaturamento", "Estornar Faturamento", [this] { EstornarFaturamento(); });
  opcoes->setMenu(menu);
  // Actions on no bar, as the menu's other commands call them.
  for (auto [nome, f] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"actAnularCTe", [this] { AnularCTe(); }}, {"actInutilizarCTe", [this] { InutilizarNumeracao(); }}}) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(nome));
    liga(a, &QAction::triggered, f);
  }
  // The permission is read once, while the bars are built. Without it both buttons stay visible
  // but disabled, and with the second one the whole menu is out of reach.
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_CTe", "Opções Fiscais", false)) {
    envio->setEnabled(false);
    opcoes->setEnabled(false);
  }
  // Object name and text of each mail button. Entry i belongs to entry i of kAcoesEmail and the
  // loop below counts to 5, so a new button needs a line in both arrays and a new limit.
  const std::pair<const char*, const char*> kEmail[] = {{"btnEmailEnviar", "Enviar Email"},
                                                        {"btnEmailSalvarPDF", "Salvar PDF"},
                                                        {"btnEmailCancelar", "Cancelar"},
                                                        {"btnMarcarTodos", "Marcar Todos"},
                                                        {"btnDesmarcarTodos", "Desmarcar Todos"}};
  const std::function<void()> kAcoesEmail[] = {[this] {
                                                 // The mode ends only when the sending reports
                                                 // success; otherwise the bar and the marks stay for
                                                 // another try.
                                                 if (EnviarEmailVariosXml()) ModoEnvioEmail(false);
                                               },
                                               [this] { SalvarPDFVariosDaBarra(); }, [this] { ModoEnvioEmail(false); },
                                               [this] { MarcaTodos(true); }, [this] { MarcaTodos(false); }};
  for (int i = 0; i < 5; ++i)
    liga(barraEmail_->addButton(QString::fromLatin1(kEmail[i].first), QString::fromUtf8(kEmail[i].second)),
         &QToolButton::clicked, kAcoesEmail[i]);
  // Hidden until ModoEnvioEmail(true) shows it in place of the tools.
  barraEmail_->hide();
  // In the mail mode a row is marked, not opened.
  Grid()->installEventFilter(this);
  // Both are watched because in a Qt item view the mouse events reach the viewport, while the keys
  // reach the view itself.
  Grid()->viewport()->installEventFilter(this);
  // The tools act on the list: they show with the search tab only; a change of tab ends the mail mode.
  connect(PageControl(), &QTabWidget::currentChanged, barra, [this, barra] {
    // Must come before the next line: ModoEnvioEmail(false) shows the tools bar whatever the tab,
    // and the line after it then decides by the current tab. In the reverse order the tools would
    // stay visible on the data tab.
    if (modoEmail_) ModoEnvioEmail(false);
    barra->setVisible(PageControl()->currentWidget() != AbaDados());
  });
}

// Code of the selected document, or 0 when the list is closed, empty or has no current row. The
// other methods use 0 as "nothing selected", so they can call this without testing the list first.
std::int64_t TForm_Cadastro_CTe::CodigoLinha() const {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || cdsPesquisa.RecNo() == 0) return 0;
  return IntDe(cdsPesquisa, "CODIGO");
}
// Status as the list shows it, empty without a row, so a comparison with a status letter simply
// fails. It can be older than the stored record; EnviarCTe and GerarValidar read the record
// instead.
std::string TForm_Cadastro_CTe::StatusLinha() const { return CodigoLinha() ? TxtDe(cdsPesquisa, "STATUS") : ""; }
// Without a row the type is 0, which fits no test for a particular type but does not prove that a
// row is selected; that is what CodigoLinha is for.
int TForm_Cadastro_CTe::TipoLinha() const { return CodigoLinha() ? qv::text::Estreito<int>(IntDe(cdsPesquisa, "TIPOCTE"), "TIPOCTE") : 0; }

// Reads the selected document afresh into an object the caller owns. A record that is not found
// throws, so callers never have to test for null.
std::unique_ptr<TCte> TForm_Cadastro_CTe::LeCTe() const {
  auto cte = std::make_unique<TCte>();
  if (!cte->Read(std::to_string(CodigoLinha()))) throw qv::core::AppError("Registro não localizado");
  return cte;
}

// Searches with the window's current filters and then goes back to the document. If it no longer
// fits them, for instance after its status changed, Locate finds nothing and the position is left
// as it is; that is no error. Callers must take the code before calling, since the search replaces
// the rows.
void TForm_Cadastro_CTe::PesquisaEPosiciona(std::int64_t codigo) {
  Pesquisar();
  if (codigo > 0 && !cdsPesquisa.IsEmpty()) cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

// Common gate of the actions on an issued document. It judges by the list's status and type; an
// empty text from the rule means allowed. The refusal is shown here, so a caller that gets false
// just returns.
bool TForm_Cadastro_CTe::ValidaOperacaoCTe() {
  const auto recusa = RecusaOperacaoCTe(StatusLinha(), TipoLinha());
  if (recusa.empty()) return true;
  API::Mensagem(recusa, TmAdvertencia);
  return false;
}

// Sends the selected document, in contingency or not. The inner block closes the wait window
// before the list is searched again, and the code is kept from the start to find the row
// afterwards.
void TForm_Cadastro_CTe::EnviarCTe(bool pContingencia) {
  const auto codigo = CodigoLinha();
  std::unique_ptr<TCte> cte;
  {
    qv::ui::EsperaAberta espera("Carregando Dados do CTe");
    if (!codigo) {
      API::Mensagem("Selecione um CTe ", TmAdvertencia);
      return;
    }
    // The status read with the record: the list may be older than a send from another workstation.
    cte = LeCTe();
    // A record without a status counts as "N" and one without a type as 0, so an incomplete record
    // is judged by the same rule as the others.
    const auto status = cte->GetCampo("STATUS");
    const auto recusa = RecusaAlteracaoCTe(status.IsEmptyOrNull() ? "N" : status.AsString(),
                                          qv::text::Estreito<int>(cte->GetCampo("TIPOCTE").TryInt64().value_or(0), "TIPOCTE"));
    if (!recusa.empty()) {
      API::Mensagem(recusa, TmAdvertencia);
      return;
    }
    TCteUtils driver(pContingencia);
    driver.Envia(*cte, "A", pContingencia);
  }
  PesquisaEPosiciona(codigo);
}

// Same check on the freshly read record as in EnviarCTe, but the document goes to Gerar and the
// list is not searched again. Without a selected row it does nothing.
void TForm_Cadastro_CTe::GerarValidar() {
  if (!CodigoLinha()) return;
  qv::ui::EsperaAberta espera("Carregando Dados do CTe");
  auto cte = LeCTe();
  const auto recusa = RecusaAlteracaoCTe(cte->GetCampo("STATUS").IsEmptyOrNull() ? "N" : cte->GetCampo("STATUS").AsString(),
                                        qv::text::Estreito<int>(cte->GetCampo("TIPOCTE").TryInt64().value_or(0), "TIPOCTE"));
  if (!recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  TCteUtils(false).Gerar(*cte, "G", true);
}

void TForm_Cadastro_CTe::Imprimir() {
  const auto s = StatusLinha();
  const auto codigo = CodigoLinha();
  // Any status other than these three and "C" prints nothing and gives no message.
  if (s == "A" || s == "X" || s == "T") TCteUtils(false).Imprime(codigo);
  // A cancelled document's paper is its cancellation event.
  else if (s == "C") TCteUtils(false).ImprimeEvento(codigo);
}

void TForm_Cadastro_CTe::PrevisaoDacte() {
  if (!CodigoLinha()) return;
  // Judged by the list's row before the wait window opens and the record is read, so a refusal
  // costs no reading.
  const auto recusa = RecusaPrevisaoDacte(StatusLinha(), TipoLinha());
  if (!recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  qv::ui::EsperaAberta espera("Gerando XML CT-e, aguarde...");
  auto cte = LeCTe();
  TCteUtils(false).PreviewDacte(*cte);
}

void TForm_Cadastro_CTe::ImprimirUltimoEvento() {
  if (!CodigoLinha()) return;
  qv::ui::EsperaAberta espera("Imprimindo último registro vinculado ao CT-e...");
  TCteUtils(false).ImprimeEvento(CodigoLinha());
}

namespace {
// Holds an optional replacement for the folder dialog, shared by all windows of this class. It is
// empty until SetEscolhePasta fills it, and an empty function means the usual dialog. As a static
// inside the function it exists from the first call on, whatever the order of initialisation.
std::function<std::string(const std::string&)>& EscolhePasta() {
  static std::function<std::string(const std::string&)> f;
  return f;
}
}  // namespace

// The function receives the suggested folder and returns the chosen one, a blank text meaning
// none. Passing an empty function brings the dialog back.
void TForm_Cadastro_CTe::SetEscolhePasta(std::function<std::string(const std::string&)> f) {
  EscolhePasta() = std::move(f);
}

// Returns the path of the written file, or an empty text when nothing was saved: no row, status
// "G" or "N", no folder chosen, or no XML found for the document.
std::string TForm_Cadastro_CTe::SalvarPDF() {
  const auto s = StatusLinha();
  if (!CodigoLinha() || s == "G" || s == "N") return {};
  const auto codigo = CodigoLinha();
  TCteUtils driver(false);
  const std::string padrao = driver.PastaPDF();
  // The cancellation event goes where the DACTE are kept; the DACTE itself where the user says.
  if (s == "C") {
    // Creates the missing levels of the path too; a folder that already exists is no error.
    std::filesystem::create_directories(padrao);
    return driver.ExportarPDFEvento(codigo, padrao);
  }
  const std::string pasta =
      EscolhePasta() ? EscolhePasta()(padrao) : qv::core::gui::TBuscaDiretorioUseCase::executar(padrao);
  // A blank folder is taken as giving up and ends without a message, unlike
  // SalvarPDFVariosDaBarra, which warns.
  if (std::string(qv::text::Apara(pasta)).empty()) return {};
  const auto arquivo = driver.ExportarPDF(codigo, pasta);
  if (arquivo.empty()) API::Mensagem("XML CT-e não localizado", TmAdvertencia);
  return arquivo;
}

void TForm_Cadastro_CTe::SalvarXML() {
  const auto s = StatusLinha();
  if (!CodigoLinha() || s == "G" || s == "N") return;
  const auto codigo = CodigoLinha();
  // ExportarXML needs a variable for the path; it goes in empty and is not read back here.
  std::string caminho;
  if (s == "C") TCteUtils(false).ExportarXMLEvento(codigo, TxtDe(cdsPesquisa, "CHAVE"));
  else TCteUtils(false).ExportarXML(codigo, caminho, true);
}

// Statuses other than "A" are left without a message.
void TForm_Cadastro_CTe::EnviarEmailCTe() {
  if (StatusLinha() != "A") return;
  auto cte = LeCTe();
  TCteUtils(false).EnviaEmail(*cte);
}

// The origins are released only when Cancelar returns true. The guard is declared before the
// record and so destroyed after it: the search comes last and already shows the effect of the
// release.
void TForm_Cadastro_CTe::CancelarCTe() {
  if (!ValidaOperacaoCTe()) return;
  const RefazNaSaida refaz{this, CodigoLinha()};
  auto cte = LeCTe();
  if (TCteUtils(false).Cancelar(*cte)) qv::cte::LiberaOrigensCTe(cte->GetCampo("CODIGO").TryInt64().value_or(0));
}

void TForm_Cadastro_CTe::AbreCartaCorrecao() {
  if (!ValidaOperacaoCTe()) return;
  editores::AbreModal(this, "TForm_Cadastro_Cc_Cte", "codCte", CodigoLinha());
}

// ---- several documents ----

bool TForm_Cadastro_CTe::eventFilter(QObject* alvo, QEvent* e) {
  // Returning true keeps the event from the grid, so the row is marked and not opened. Outside the
  // mail mode everything goes on to the base window's filter.
  if (modoEmail_ && editores::MarcaEmVezDeAbrir(alvo, e, Grid(), [this] { MarcaDesmarca(); })) return true;
  return TForm_heranca_cadastro_Ribbon::eventFilter(alvo, e);
}

// Switches the list between its normal use and the marking of documents for mail: the bars change
// places and the status filter is locked, so the user cannot bring other documents into the list
// meanwhile.
void TForm_Cadastro_CTe::ModoEnvioEmail(bool ativo) {
  modoEmail_ = ativo;
  if (barraEmail_) barraEmail_->setVisible(ativo);
  if (barraFerramentas_) barraFerramentas_->setVisible(!ativo);
  if (auto* b = Barra(1)) b->setVisible(!ativo);
  cbStatus_->setEnabled(!ativo);
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) {
    std::vector<std::string> colunas = {"SERIE",       "NUMERO",     "NOMEREMETENTE", "NOMEDESTINATARIO",
                                        "DATAHORAEMISAO", "VALORFRETE", "TIPOCTE_STR",   "STATUS_STR",
                                        "NUMERODOC",   "FATURADO"};
    // The mark column exists only in this mode and comes first. The list is built anew on each
    // call, so repeated calls do not add it twice.
    if (ativo) colunas.insert(colunas.begin(), "MARCADO");
    m->SetColunas(colunas);
  }
  // Leaving the mode stops here: the status choice stays as it was set and the list is not
  // searched again.
  if (!ativo) return;
  // Only authorised documents go by mail: the list shows those alone.
  cbStatus_->setCurrentIndex(1);
  Pesquisar();
}

// Writes the mark on the current row. Only "S" depends on the status; "N" can always be set. It
// shows its own message and returns false on a refusal, so callers only need to stop.
bool TForm_Cadastro_CTe::Marca(const std::string& marca) {
  if (marca == "S" && TxtDe(cdsPesquisa, "STATUS") != "A") {
    API::Mensagem("CTe não autorizado!", TmErro);
    return false;
  }
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(marca));
  cdsPesquisa.Post();
  return true;
}

// Marks or unmarks from the first row on and stops at the first refusal, so one message appears
// and not one per row. If the third of five rows is not "A", the first two stay marked and the
// last three are not touched.
void TForm_Cadastro_CTe::MarcaTodos(bool marcar) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  qv::data::ControlesParados parados(cdsPesquisa);
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    if (!Marca(marcar ? "S" : "N")) break;
}

void TForm_Cadastro_CTe::MarcaDesmarca() {
  if (!CodigoLinha()) return;
  // Only "N" turns into "S"; any other value, an empty one included, turns into "N". A refused
  // mark also leaves the selection where it is.
  if (!Marca(TxtDe(cdsPesquisa, "MARCADO") == "N" ? "S" : "N")) return;
  // Goes down one row so that repeated use marks a run of documents. Records count from 1 and grid
  // rows from 0: from record 3 the dataset goes to 4, and selectRow(3) is that same fourth row. On
  // the last record nothing moves.
  const int atual = cdsPesquisa.RecNo();
  if (atual < cdsPesquisa.RecordCount()) {
    cdsPesquisa.SetRecNo(atual + 1);
    Grid()->selectRow(atual);
  }
}

// The driver gets the whole list and not a set of codes; the marks go with it in the MARCADO
// field.
bool TForm_Cadastro_CTe::EnviarEmailVariosXml() { return TCteUtils(false).EnviaEmailVariosXml(cdsPesquisa); }

// Takes the folder ready from the caller and asks nothing; the dialog belongs to
// SalvarPDFVariosDaBarra.
bool TForm_Cadastro_CTe::SalvarPDFVarios(const std::string& caminho) {
  return TCteUtils(false).ExportarVariosPDF(cdsPesquisa, caminho);
}

// Asks for the folder, starting from the driver's own. With a blank answer, or when the export
// does not report success, the mail mode stays on and the marks are kept.
void TForm_Cadastro_CTe::SalvarPDFVariosDaBarra() {
  TCteUtils driver(false);
  const std::string inicio = driver.PastaPDF();
  const std::string pasta =
      EscolhePasta() ? EscolhePasta()(inicio) : qv::core::gui::TBuscaDiretorioUseCase::executar(inicio);
  if (std::string(qv::text::Apara(pasta)).empty()) {
    API::Mensagem("Caminho inválido!", TmAdvertencia);
    return;
  }
  if (SalvarPDFVarios(pasta)) ModoEnvioEmail(false);
}

// Checks the row, then the configuration, and asks for confirmation last, so the user does not
// confirm something that cannot run. The work itself covers the whole filtered list, not just the
// selected row.
void TForm_Cadastro_CTe::IntegraDominioCTe() {
  if (!CodigoLinha()) {
    API::Mensagem("Informe um CTe para continuar!", TmAviso);
    return;
  }
  if (!qv::app::TDominio::UsaDominio()) {
    API::Mensagem(qv::app::kDominioNaoConfigurado, TmAdvertencia);
    return;
  }
  if (API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) IntegraDominioCTeFiltrado();
}

void TForm_Cadastro_CTe::IntegraDominioCTeFiltrado() {
  // Checked again because this method can also be called without the questions of
  // IntegraDominioCTe; here it ends silently.
  if (!qv::app::TDominio::UsaDominio()) return;
  const auto atual = CodigoLinha();
  // The codes are gathered before anything is sent, so the sending does not depend on the list's
  // position and the total is known for the wait text. Rows with status A, N and C give two codes,
  // shown as "1 de 2" and "2 de 2".
  std::vector<std::int64_t> codigos;
  {
    qv::data::ControlesParados parados(cdsPesquisa);
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      const std::string s = qv::text::Maiusculas(TxtDe(cdsPesquisa, "STATUS"));
      if (s == "A" || s == "C") codigos.push_back(IntDe(cdsPesquisa, "CODIGO"));
    }
  }
  // However the run ends, the list is back on its row and the user hears how it went.
  struct Final {
    // The members are copied when the object is built, after the walk: atual was read before it,
    // and vazia tells whether any document qualified.
    TForm_Cadastro_CTe* j;
    std::int64_t atual;
    bool vazia;
    ~Final() {
      // Without a row to return to, for instance when none was selected at the start, the list
      // ends on its last row.
      if (!j->cdsPesquisa.Locate("CODIGO", {Variant(atual)})) j->cdsPesquisa.Last();
      if (vazia) API::Mensagem("Nenhum CT-e autorizado ou cancelado filtrado no período!", TmAdvertencia);
      else API::Mensagem("Procedimento finalizado", TmAviso);
    }
  } final{this, atual, codigos.empty()};
  // Declared after final and therefore destroyed before it: the wait window is gone when the
  // closing message appears.
  const qv::ui::EsperaAberta espera("Integrando CTe Aguarde...");
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    qv::ui::service().showWait(
        QString::fromStdString("Integrando CTe com domínio " + std::to_string(i + 1) + " de " +
                               std::to_string(codigos.size())),
        false);
    // The service's answer is not looked at: a refused document does not stop the others.
    if (auto xml = qv::reports::TConsulta().GetXMLCTe(codigos[i], true))
      qv::app::TDominio().EnviaDocumento(qv::app::kModuloCTe, codigos[i],
                                         qv::app::TDominio::JuntaLinhas(xml->Valor().AsString()));
  }
}

void TForm_Cadastro_CTe::AtualizarXmlCTe() {
  if (!CodigoLinha()) {
    API::Mensagem("Selecione um CTe para continuar.", TmAdvertencia);
    return;
  }
  const auto codigo = CodigoLinha();
  TForm_Input_Atualizar_Xml_Cte dialogo(this);
  // The dialog needs the code before exec, and reports through Atualizou whether it changed
  // anything. Closed without a change, it leaves the list alone.
  dialogo.CodigoCTe = codigo;
  dialogo.Atualizou = false;
  dialogo.exec();
  if (dialogo.Atualizou) PesquisaEPosiciona(codigo);
}

void TForm_Cadastro_CTe::VerificarStatusServico() { TCteUtils(false).VerificaStatusServico(true); }

void TForm_Cadastro_CTe::VerificarStatusCTe() {
  // Tested before the row because TipoLinha gives 0 without one: that passes this test and ends
  // silently at the next.
  if (TipoLinha() == 4) {
    API::Mensagem("Não é possível realizar essa operação com CTe inutilizado", TmAviso);
    return;
  }
  if (!CodigoLinha()) return;
  const auto codigo = CodigoLinha();
  auto cte = LeCTe();
  TCteUtils(false).VerificaStatus(*cte);
  PesquisaEPosiciona(codigo);
}

// tipo must be 0, 1 or 2: it indexes kEspera directly, and its texts follow the same order as the
// calls below.
void TForm_Cadastro_CTe::EntregaCTe(int tipo) {
  if (!ValidaOperacaoCTe()) return;
  const auto codigo = CodigoLinha();
  // Declared outside the block so that the result survives it, while the record, the driver and
  // the wait window are gone before the search.
  bool registrado = false;
  {
    std::unique_ptr<TCte> cte;
    {
      // The inner block closes this wait window before the next one opens.
      qv::ui::EsperaAberta espera("Pesquisando Dados do CT-e...");
      cte = LeCTe();
    }
    static const char* const kEspera[] = {"Iniciando Comprovante de Entrega...", "Iniciando Insucesso de Entrega...",
                                          "Iniciando Cancelamento de Entrega..."};
    qv::ui::EsperaAberta espera(kEspera[tipo]);
    TCteUtils driver(false);
    if (tipo == 0) registrado = driver.ComprovanteEntrega(*cte);
    else if (tipo == 1) registrado = driver.InsucessoEntrega(*cte);
    else registrado = driver.CancelamentoEntrega(*cte);
  }
  // Only a registered event changed the record (its last event); the driver told the rest.
  if (registrado) PesquisaEPosiciona(codigo);
}

void TForm_Cadastro_CTe::AnularCTe() {
  if (!ValidaOperacaoCTe()) return;
  const RefazNaSaida refaz{this, CodigoLinha()};
  auto cte = LeCTe();
  // By the message below, 1 is a payer who contributes to ICMS. An empty field counts as 0 and
  // lets the annulment go on. The guard above searches the list again after this refusal too.
  if (cte->GetCampo("INDIETOMADOR").TryInt64().value_or(0) == 1) {
    API::Mensagem("Anulação de CTe não é permitida para tomador de serviço contribuinte de ICMS.\r\nSolicite ao "
                  "tomador uma NFe de anulação!",
                  TmErro);
    return;
  }
  // The user chooses only the day, starting from the company's current date; the time is the
  // company's at that moment. The 10th chosen at 14:30 becomes the 10th at 14:30.
  const auto data = API::SelecionaData("Data de emissão", "Data de emissão da declaração do \r tomador não contribuinte do ICMS",
                                       editores::AgoraNaEmpresa().GetDate());
  TCteUtils(false).Anular(*cte, qv::data::DateTime(data, editores::AgoraNaEmpresa().GetTime()));
}

namespace {
// Field as text, with null and empty both given as an empty text, so it can be joined to messages
// and compared directly.
std::string Texto(const qv::core::TClasseBase& o, const char* campo) {
  const auto v = o.GetCampo(campo);
  return v.IsEmptyOrNull() ? std::string() : v.AsString();
}
// The CT-e that annulled the document of `chave`, if any.
std::unique_ptr<TCte> Anulacao(const std::string& chave) {
  auto anulacao = std::make_unique<TCte>();
  // A document without a key cannot have been annulled; searching with an empty key would instead
  // ask for records whose CHAVECTEANULACAO is empty.
  if (chave.empty()) return nullptr;
  anulacao->SetFiltro("CHAVECTEANULACAO", qv::core::tcIgual, Variant(chave));
  // A failed read and a record without a code both count as "not annulled", so a non-null result
  // is always a real record.
  if (!anulacao->Read() || anulacao->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return nullptr;
  return anulacao;
}
}  // namespace

void TForm_Cadastro_CTe::ComplementarCTe() {
  if (!ValidaOperacaoCTe()) return;
  auto cte = LeCTe();
  // Type 1 is itself a complement; the message names the linked document that should be
  // complemented.
  if (cte->GetCampo("TIPOCTE").TryInt64().value_or(0) == 1) {
    API::Mensagem("Este CT-e já é complementar, não é possível realizar complementação.\rUtilize o CT-e Original: " +
                      Texto(*cte, "NUMEROCTEVINCULADO"),
                  TmAviso);
    return;
  }
  // Asked only after the type test, so the extra search is spared for a document already refused.
  if (auto anulacao = Anulacao(Texto(*cte, "CHAVE"))) {
    API::Mensagem("CT-e selecionado já anulado pelo CT-e " + Texto(*anulacao, "NUMERO") +
                      ", não é possível realizar complementação",
                  TmAviso);
    return;
  }
  PreparaComplemento(*cte);
}

void TForm_Cadastro_CTe::SubstituirCTe() {
  if (!ValidaOperacaoCTe()) return;
  auto cte = LeCTe();
  PreparaSubstituicao(*cte);
}

// Leaves the window editing an unsaved copy of source as its substitute. The order matters:
// PreparaInclusao makes the copy, its fields are changed before they go to cdsDados, the child
// lists follow with the new code, and the fields are configured once all the data is in place.
void TForm_Cadastro_CTe::PreparaSubstituicao(const TCte& source) {
  qv::ui::EsperaAberta espera("Carregando Dados, aguarde...");
  // Set before PreparaInclusao, so that whatever it runs already sees a substitution. The two
  // flags exclude each other.
  FSubstituicao = true;
  FComplementacao = false;
  PreparaInclusao(source);
  // The cast is unchecked: it relies on PreparaInclusao having left a TCte in ObjetoEdit.
  auto& copia = static_cast<TCte&>(*ObjetoEdit);
  // The result is read as series, then number: {1, 58} gives SERIE "1" and NUMERO "58". With fewer
  // than two values the copy keeps what it has. A source without a series asks with -1.
  const auto n = TCte::GeraSerieNumero(qv::text::Estreito<int>(source.GetCampo("SERIE").TryInt64().value_or(-1), "SERIE"));
  // The new document's code, needed now because the child rows below must point to it.
  const auto codigo = copia.RodaGenerator();
  copia.SetCampo("TIPOSERVICO", Variant(0));
  copia.SetCampo("TIPOCTE", Variant(3));
  if (n.size() > 1) {
    copia.SetCampo("SERIE", Variant(std::to_string(n[0])));
    copia.SetCampo("NUMERO", Variant(std::to_string(n[1])));
  }
  copia.SetCampo("DATAHORAEMISAO", Variant(editores::AgoraNaEmpresa()));
  // These belong to the substituted document; left in the copy, they would give the new one the
  // identity and XML of the old.
  for (const char* c : {"CHAVE", "PROTOCOLO", "RECIBO", "XML"}) copia.SetCampo(c, Variant(""));
  // The new row takes the copy's values in place of the defaults.
  if (EmEdicao(&cdsDados)) cdsDados.Cancel();
  copia.ObjectToClientDataSet(cdsDados);
  // Opens the row for editing again, so the user can go on changing it after the copy.
  cdsDados.Edit();
  // The substituted document's lists, each row a new one of the substitute.
  const std::pair<const TListaObjetos*, qv::data::DataSet*> listas[] = {
      {&source.ListDespesaCte, &cdsDespesaCte},     {&source.ListNfCte, &cdsNFCte},
      {&source.ListNfeCte, &cdsNFeCte},             {&source.ListNfoutrosCte, &cdsNFOutrosCte},
      {&source.ListDocAnteriores, &cdsDocAnteriores}, {&source.ListQuantidadeCargaCte, &cdsPeso}};
  for (const auto& [lista, ds] : listas) {
    // Emptied first, so that rows from an earlier edit do not mix with the copied ones.
    ds->EmptyDataSet();
    qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      // The null drops the source row's own key, and the next line gives the row to the new
      // document. With source 10 and new code 25, a row with CODCTE 10 becomes one with 25 and no
      // CODIGO.
      PoeEm(*ds, "CODIGO", Variant());
      PoeEm(*ds, "CODCTE", Variant(codigo));
      ds->Post();
    }
  }
  cdsInfoContribuinte.EmptyDataSet();
  cdsInfoContribuinte.Append();
  PoeEm(cdsInfoContribuinte, "CODCTE", Variant(codigo));
  PoeEm(cdsInfoContribuinte, "CODCTESUBSTITUTO", source.GetCampo("CODIGO"));
  PoeEm(cdsInfoContribuinte, "CHAVECTESUBSTITUTO", source.GetCampo("CHAVE"));
  // Any value other than 1, an empty field included, takes this path and needs an annulment on
  // record.
  if (source.GetCampo("INDIETOMADOR").TryInt64().value_or(0) != 1) {
    // A payer outside ICMS has the substituted document annulled first.
    auto anulacao = Anulacao(Texto(source, "CHAVE"));
    if (!anulacao) {
      // Undoes the preparation from the inside out: the row just appended, then the edit, then the
      // flag. The exception stops the callers as well, silently, since the reason was already
      // shown.
      cdsInfoContribuinte.Cancel();
      API::Mensagem("Tomador do serviço não é contribuinte de ICMS,\r\nDeve ser realizada uma Anulação do CTe antes da "
                    "Substituição,\r\nFavor Solicitar ao tomador de serviço uma declaração de Anulação,\r\nEm pose da "
                    "declaração emitir uma Anulação do CT-e e em seguida a Substituição",
                    TmAviso);
      CancelaEdicao();
      FSubstituicao = false;
      throw qv::core::SilentAbort();
    }
    // Filled only on this path; for a payer who contributes to ICMS the field gets no value here.
    PoeEm(cdsInfoContribuinte, "CHAVECTE", anulacao->GetCampo("CHAVE"));
  }
  cdsInfoContribuinte.Post();
  DepoisDeDeEditar();
  ConfiguraCampos();
}

void TForm_Cadastro_CTe::FaturarCTe() {
  // The first test that fails gives the message. The row comes first because the others read its
  // fields, and the cancelled status last: a cancelled document with value 0 hears about its
  // value.
  const char* recusa = nullptr;
  if (!CodigoLinha()) recusa = "Sem dados para faturar!";
  else if (TxtDe(cdsPesquisa, "FATURADO") == "S") recusa = "Ct-e já faturado!";
  else if (NumDe(cdsPesquisa, "VALORFRETE") <= 0) recusa = "Ct-e com valor inválido para faturamento!";
  else if (StatusLinha() == "C") recusa = "Ct-e já cancelado. Não é possível efetuar o faturamento!";
  if (recusa) {
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  const auto codigo = CodigoLinha();
  TForm_Input_Faturamento_CTe dialogo(this);
  {
    qv::ui::EsperaAberta espera("Obtendo dados.");
    dialogo.CarregaCTe(codigo);
  }
  dialogo.exec();
  // Searched however the dialog was closed, since its result is not looked at.
  PesquisaEPosiciona(codigo);
}

// Undoes the billing: the document's open receivables are settled without money and its FATURADO
// goes back to "N". The receivables and the document change inside the same batch.
void TForm_Cadastro_CTe::EstornarFaturamento() {
  if (!CodigoLinha()) {
    API::Mensagem("Informe um CT-e para continuar!", TmAdvertencia);
    return;
  }
  if (TxtDe(cdsPesquisa, "FATURADO") != "S") {
    API::Mensagem("CT-e ainda não foi faturado. Estorno não permitido.", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Confirma o estorno do faturamento do CT-e?", TmConfirma)) return;
  const auto codigo = CodigoLinha();
  try {
    qv::ui::EsperaAberta espera("Verificando títulos a receber, aguarde...");
    qv::core::EmLote("TCTe", [&] {
      // The receivables are finance's class, asked through this room's role.
      const auto busca = qv::core::TClasseDeCima<PapelTituloReceber>::Cria();
      // The three filters work together: the code alone could also match a receivable from another
      // kind of document, and the status limits the search to those still in "A".
      busca->SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(codigo));
      busca->SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant("C"));
      busca->SetFiltro("STATUS", qv::core::tcIgual, Variant("A"));
      for (const auto& t : busca->BDToList()) {
        API::TelaEspera(true, "Baixando títulos a receber, aguarde...");
        // With status "B" the receivable no longer fits the search above. The zero in cash and the
        // reason set it apart from a real payment.
        t->SetCampo("STATUS", Variant("B"));
        t->SetCampo("MOTIVOBAIXA", Variant("Estorno de CT-e"));
        t->SetCampo("VALORDINHEIRO", Variant(0.0));
        t->Atualiza();
      }
      API::TelaEspera(true, "Atualizando CT-e, aguarde...");
      // Read afresh and changed last, after the receivables. With "N" the document can be billed
      // again, and the test at the top refuses a second reversal.
      auto cte = LeCTe();
      cte->SetCampo("FATURADO", Variant("N"));
      cte->Atualiza();
    }, "Erro ao realizar a operação");
  } catch (const std::exception&) {
    // Any failure in the batch ends here with one general message; neither the success message nor
    // the new search follows.
    API::Mensagem("Erro ao estornar CT-e, tente novamente!", TmAdvertencia);
    return;
  }
  API::Mensagem("CT-e estornado com sucesso", TmAviso);
  PesquisaEPosiciona(codigo);
}

// Needs no selected document, so there is none to return to and the plain search is enough.
void TForm_Cadastro_CTe::InutilizarNumeracao() {
  TCteUtils(false).Inutilizar(0, 0);
  Pesquisar();
}

}  // namespace qv::cte
