// The NF-e window's "Opções": the actions on the selected note (generate, send, print, export,
// mail, cancel, correction letter, status queries, voiding) under their status rules, and the three
// selection modes that act on the marked notes (batch send, e-mail of several, receipt stubs). The
// fiscal work is the driver's; the window picks the notes, asks and refreshes the list.
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

#include <QDateEdit>
#include <QDialog>
#include <QEventLoop>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/envio/EnviarEmailUseCase.h"
#include "fiscal/nfe/envio/EnvioLote.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/janelas/Form_EventosIbsCbs.h"
#include "fiscal/nfe/janelas/RegrasAcoesNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "core/data/Campos.h"
#include "core/data/GatewaySQL.h"

namespace qv::nfe {

using qv::core::gui::API;
using qv::data::DataSet;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace acoes_detail {

// An absent column and a null value both give empty text, so a query that lacks a column leaves a
// blank instead of raising an error.
std::string TextoDe(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

// Zero stands for an absent column, a null or a value that is not a number.
std::int64_t InteiroDe(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->Value().TryInt64().value_or(0) : 0;
}

}  // namespace acoes_detail

namespace ac = acoes_detail;

// One stub per row: the "received from" text, the note's data, the receipt labels, number and series.
report::Report RelatorioCanhotosNFe(const DataSet& ds) {
  // Starts at the dataset's current row and runs to its end, so the caller must go to the first
  // row beforehand, as GerarCanhoto does. The dataset keeps its data, but its cursor ends past the
  // last row.
  report::Report r;
  r.title = "Canhotos NF-e";
  const double largura = r.ContentWidth();
  int i = 0;
  for (auto& d = const_cast<DataSet&>(ds); !d.Eof(); d.Next(), ++i) {
    // The row's index makes the band's name unique. The band is 96 high: the box takes 4 to 88 and
    // the cutting line lies at 92, leaving a small gap before the next stub.
    auto& b = r.AddBand("canhoto" + std::to_string(i), report::BandKind::Detail, 96);
    const double numero = 120;
    // The number column has a fixed width and the text takes the rest: a content width of 700
    // leaves 580 for the text, and the dividing line is drawn there.
    const double texto = largura - numero;
    report::Font pequena;
    pequena.pt = 6;
    report::Font negrito;
    negrito.bold = true;
    b.Box(0, 4, largura, 84);
    b.Line(texto, 4, texto, 88);
    // Splits the left side in two: the sender's text and the note's data above, the date and
    // signature fields below. The right column is not crossed, so the number stands beside both.
    b.Line(0, 40, texto, 40);
    b.Memo("RECEBEMOSRAZAO", 4, 6, texto - 8, 20, ac::TextoDe(d, "RECEBEMOSRAZAO"), pequena);
    b.Memo("DADOSNFE", 4, 26, texto - 8, 14, ac::TextoDe(d, "DADOSNFE"), pequena);
    b.Label("lblData", 4, 42, 140, 10, "DATA DE RECEBIMENTO", pequena);
    b.Line(150, 40, 150, 88);
    b.Label("lblAssinatura", 154, 42, texto - 158, 10, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", pequena);
    b.Label("lblNFe", texto, 10, numero, 16, "NF-e", negrito, report::Align::Center);
    b.Label("NUMERONFE", texto, 34, numero, 14, "Nº " + ac::TextoDe(d, "NUMERONFE"), negrito, report::Align::Center);
    b.Label("SERIENFE", texto, 54, numero, 14, "SÉRIE " + ac::TextoDe(d, "SERIENFE"), negrito, report::Align::Center);
    // Drawn over the whole width and outside the box, to mark where one stub is cut from the next.
    b.Line(0, 92, largura, 92, 1).dotted = true;
  }
  return r;
}

namespace acoes_detail {

// Holds the one function that shows the stubs, shared by every window of the process. It is
// returned by reference so that SetImpressaoCanhotos can replace it; by default it opens the
// report's preview.
std::function<void(const DataSet&)>& ImpressaoCanhotos() {
  static std::function<void(const DataSet&)> f = [](const DataSet& ds) {
    const report::Report r = RelatorioCanhotosNFe(ds);
    report::Preview({&r}, r.title);
  };
  return f;
}

}  // namespace acoes_detail

void TForm_Cadastro_NFe::SetImpressaoCanhotos(std::function<void(const DataSet&)> f) {
  // An empty function brings the preview back, so the holder is not left without something to
  // call.
  ac::ImpressaoCanhotos() = f ? std::move(f) : [](const DataSet& ds) {
    const report::Report r = RelatorioCanhotosNFe(ds);
    report::Preview({&r}, r.title);
  };
}

// Builds the options, e-mail and stub groups and wires their actions. It creates the three groups
// whatever the mode; which of them show is settled later by MostraBarras, so this must run before
// it.
void TForm_Cadastro_NFe::MontaOpcoes(QWidget* faixa, QHBoxLayout* linha) {
  // The window is the connection's context, so the wiring ends with it. Each action runs inside
  // guarded, which keeps an exception thrown by an action from escaping into Qt's event loop.
  auto liga = [this](auto* origem, auto sinal, std::function<void()> f) {
    connect(origem, sinal, this, [f] { qv::ui::guarded(f); });
  };
  barraOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  barraOpcoes_->setObjectName(QStringLiteral("dxBarOpcoes"));
  btnEnvioSimplificado_ = barraOpcoes_->addButton(QStringLiteral("btnEnvioSimplificado"), QStringLiteral("Envio Simplificado"));
  liga(btnEnvioSimplificado_, &QToolButton::clicked, [this] { EnvioSimplificado(false); });
  btnEnvioLote_ = barraOpcoes_->addButton(QStringLiteral("btnEnvioLote"), QStringLiteral("Envio em lote"));
  liga(btnEnvioLote_, &QToolButton::clicked, [this] { EntraEnvioLote(); });

  // The batch-send mode's menu, in place of its button while the mode is on.
  btnMenuLote_ = barraOpcoes_->addButton(QStringLiteral("btnMenuEnvioLote"), QStringLiteral("Envio em lote"));
  // The menu opens at the first click; the button itself has no action of its own.
  btnMenuLote_->setPopupMode(QToolButton::InstantPopup);
  auto* menuLote = new QMenu(btnMenuLote_);
  menuLote->setObjectName(QStringLiteral("mnuEnvioLote"));
  // Gives the entry an object name, by which it can be found apart from its visible text, and
  // wires it through the same guard as the buttons.
  auto item = [&](QMenu* m, const char* nome, const char* texto, std::function<void()> f) {
    QAction* a = m->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    liga(a, &QAction::triggered, std::move(f));
    return a;
  };
  item(menuLote, "actMarcarTodosLote", "Marcar Todos", [this] { MarcarTodos(); });
  item(menuLote, "actDesmarcarTodosLote", "Desmarcar Todos", [this] { DesmarcarTodos(); });
  item(menuLote, "actCancelarEnvioLote", "Cancelar Envio", [this] { CancelarEnvioLote(); });
  item(menuLote, "actEnviarLote", "Enviar", [this] { EnviarLote(); });
  btnMenuLote_->setMenu(menuLote);

  btnOpcoesNFe_ = barraOpcoes_->addButton(QStringLiteral("btnOpcoesNFe"), QStringLiteral("Opções NF-e"));
  btnOpcoesNFe_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(btnOpcoesNFe_);
  menu->setObjectName(QStringLiteral("mnuOpcoesNFe"));
  // A few sections, so the menu stands in one column on a 640-pixel screen.
  menu->addSection(QStringLiteral("Operações"));
  item(menu, "actGerarNFe", "Gerar NF-e (Visualiza o XML)", [this] { GerarXML(); });
  item(menu, "actImprimirDanfe", "Imprimir Danfe", [this] { ImprimirDanfe(); });
  item(menu, "actSalvarPDF", "Salvar em formato PDF", [this] { SalvarPDF(); });
  item(menu, "actSalvarXML", "Salvar em formato XML", [this] { SalvarXML(); });
  item(menu, "actEmailUnico", "Enviar por Email (único)", [this] { EnviarEmailUnico(); });
  item(menu, "actEmailVarios", "Enviar por Email (Vários XMLs)", [this] { EntraEmailVarios(); });
  item(menu, "actPrevisaoDanfe", "Previsão Danfe", [this] { PrevisaoDanfe(); });
  item(menu, "actVariosCanhotos", "Gerar Vários Canhotos NFe", [this] { EntraCanhotos(); });
  // New notes made from the listed one.
  menu->addSection(QStringLiteral("Novas NF-e a partir desta"));
  item(menu, "btnInserirNFeComplementar", "Inserir NF-e Complementar", [this] { btnInserirNFeComplementarClick(); });
  item(menu, "btnAtualizarXmlNFe", "Atualizar Xml NF-e", [this] { btnAtualizarXmlNFeClick(); });
  // One handler serves credit, debit and return notes; the number passed tells it which: 5, 6 and
  // 4 in these three entries.
  item(menu, "btnInserirNotaCredito", "Inserir Nota de Crédito", [this] { btnInserirNotaCreditoDebitoClick(5); });
  item(menu, "btnInserirNotaDebito", "Inserir Nota de Débito", [this] { btnInserirNotaCreditoDebitoClick(6); });
  item(menu, "btnInserirDevolucaoVenda", "Inserir Devolução da Venda", [this] { btnInserirNotaCreditoDebitoClick(4); });
  item(menu, "btnInserirNFeAjuste", "Inserir NF-e de Ajuste", [this] { btnInserirNFeAjusteClick(); });
  item(menu, "btnInserirNFeAjusteNFCe", "Inserir NF-e de Ajuste (NFC-e)", [this] { btnInserirNFeAjusteNFCeClick(); });
  item(menu, "btnClonar", "Clonar", [this] { ClonarNFe(); });
  menu->addSection(QStringLiteral("Eventos"));
  item(menu, "actCancelarNFe", "Cancelar NF-e", [this] { CancelarNFe(); });
  item(menu, "actInutilizarNFe", "Inutilizar NF-e", [this] { InutilizarNFe(); });
  item(menu, "actDadosCCe", "Dados CC-e", [this] { CartaCorrecao(); });
  item(menu, "actEventosIbsCbs", "Eventos do IBS/CBS", [this] { EventosIbsCbs(); });
  menu->addSection(QStringLiteral("Serviços"));
  item(menu, "actEnviarContingencia", "Enviar em Contingência", [this] { EnvioSimplificado(true); });
  item(menu, "actStatusServico", "Verificar Status do Serviço", [this] { VerificarStatusServico(); });
  item(menu, "actStatusNFe", "Verificar Status do NF-e", [this] { VerificarStatusNFe(); });
  item(menu, "actIntegraDominio", "Integra NFe's Filtradas (Autorizadas/Canceladas)", [this] { IntegraDominio(); });
  btnOpcoesNFe_->setMenu(menu);

  barraEmail_ = new qv::ui::RibbonGroup(QStringLiteral("Enviar por Email"), faixa);
  barraEmail_->setObjectName(QStringLiteral("dxBarEmail"));
  liga(barraEmail_->addButton(QStringLiteral("btnEnviarEmail"), QStringLiteral("Enviar Email")), &QToolButton::clicked,
       [this] { EnviarEmailVarios(); });
  liga(barraEmail_->addButton(QStringLiteral("btnCancelarEmail"), QStringLiteral("Cancelar")), &QToolButton::clicked,
       [this] { CancelarEmailVarios(); });
  liga(barraEmail_->addButton(QStringLiteral("btnMarcarTodosEmail"), QStringLiteral("Marcar Todos")),
       &QToolButton::clicked, [this] { MarcarTodos(); });
  liga(barraEmail_->addButton(QStringLiteral("btnDesmarcarTodosEmail"), QStringLiteral("Desmarcar Todos")),
       &QToolButton::clicked, [this] { DesmarcarTodos(); });

  barraCanhoto_ = new qv::ui::RibbonGroup(QStringLiteral("Gerar Canhotos NF-e"), faixa);
  barraCanhoto_->setObjectName(QStringLiteral("dxBarCanhoto"));
  liga(barraCanhoto_->addButton(QStringLiteral("btnGerarCanhoto"), QStringLiteral("Gerar Canhoto")),
       &QToolButton::clicked, [this] { GerarCanhoto(); });
  liga(barraCanhoto_->addButton(QStringLiteral("btnMarcarTodosCanhoto"), QStringLiteral("Marcar Todos")),
       &QToolButton::clicked, [this] { MarcarTodos(); });
  liga(barraCanhoto_->addButton(QStringLiteral("btnDesmarcarTodosCanhoto"), QStringLiteral("Desmarcar Todos")),
       &QToolButton::clicked, [this] { DesmarcarTodos(); });
  liga(barraCanhoto_->addButton(QStringLiteral("btnCancelarCanhoto"), QStringLiteral("Cancelar")),
       &QToolButton::clicked, [this] { CancelarCanhotos(); });

  linha->addWidget(barraOpcoes_);
  linha->addWidget(barraEmail_);
  linha->addWidget(barraCanhoto_);
  // Without "Opções Fiscais" the note's fiscal actions stay off.
  const bool fiscais = qv::core::gui::VerificaPermissao(kJanela, "Opções Fiscais", false);
  btnOpcoesNFe_->setEnabled(fiscais);
  btnEnvioSimplificado_->setEnabled(fiscais);
}

// ---------------------------------------------------------------- rows

std::unique_ptr<TNFe> TForm_Cadastro_NFe::NotaDaLinha() { return NotaDaLinha({}); }

// Reads the listed note with its lists from the database, as the list's row holds just a few
// columns. The function given runs along with that read so that its own queries can travel in the
// same request. A note no longer there raises an error, so the result is not null.
std::unique_ptr<TNFe> TForm_Cadastro_NFe::NotaDaLinha(const std::function<void()>& junto) {
  auto nota = std::make_unique<TNFe>();
  if (!nota->LeComListas(InteiroCampo(cdsPesquisa, "CODIGO"), junto))
    throw qv::core::AppError("Registro não localizado", TextoCampo(cdsPesquisa, "CODIGO"));
  return nota;
}

// The gate of the actions that work on the selected note. The status is read just when there is a
// row, and RegraAcaoNFe decides. A refusal is explained to the user when the rule has a message,
// so callers simply return.
bool TForm_Cadastro_NFe::Aceita(int acao) {
  const bool vazia = !cdsPesquisa.Active() || cdsPesquisa.IsEmpty();
  const auto r = RegraAcaoNFe(static_cast<TAcaoNFe>(acao), vazia, vazia ? std::string() : TextoCampo(cdsPesquisa, "STATUS"));
  if (!r.aceita && !r.mensagem.empty()) API::Mensagem(r.mensagem, TmAviso);
  return r.aceita;
}

// Codes of the marked rows in list order, limited to one status or, with null, of whatever status.
// The walk leaves the list at its end, so callers that need the selected row must note it first.
std::vector<std::int64_t> TForm_Cadastro_NFe::Marcados(const char* status) const {
  std::vector<std::int64_t> r;
  auto& ds = const_cast<DataSet&>(cdsPesquisa);
  if (!ds.Active()) return r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const auto& m = ds.FieldByName("MARCADO");
    if (m.IsNull() || !m.AsBoolean()) continue;
    // The stored status is compared in capitals, so the argument must be given in capitals too.
    if (status && qv::text::Maiusculas(ac::TextoDe(ds, "STATUS")) != status) continue;
    r.push_back(ac::InteiroDe(ds, "CODIGO"));
  }
  return r;
}

void TForm_Cadastro_NFe::VaiParaCodigo(std::int64_t codigo) {
  // When the note has dropped out of the list, for instance through the filter, the last row is
  // selected. An empty list is left alone.
  if (!cdsPesquisa.Locate("CODIGO", {Variant(codigo)}) && !cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

// Sets the mark of each listed row, it does not merely add marks: a row of another status loses
// one made by hand. The batch send takes status G; e-mail and stubs take A, the authorised notes.
void TForm_Cadastro_NFe::MarcarTodos() {
  const char* status = modo_ == ModoSelecao::EnvioLote ? "G" : "A";
  // The grid is detached during the loop, otherwise it would follow the cursor and redraw at each
  // row.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS")) == status));
    cdsPesquisa.Post();
  }
  // Back to the first row while the grid is still detached, so it wakes on a valid row and not
  // past the end.
  cdsPesquisa.First();
  cdsPesquisa.EnableControls();
}

void TForm_Cadastro_NFe::DesmarcarTodos() {
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(Variant(false));
    cdsPesquisa.Post();
  }
  cdsPesquisa.First();
  cdsPesquisa.EnableControls();
}

// The common way out of the three selection modes. The mode is cleared before the bars are shown
// again, and the marks go too so that the next mode does not start with leftovers. A closed list
// has no marks to clear.
void TForm_Cadastro_NFe::SaiDoModo() {
  modo_ = ModoSelecao::Nenhum;
  if (cdsPesquisa.Active()) DesmarcarTodos();
  MostraBarras();
}

// ---------------------------------------------------------------- single-note actions

void TForm_Cadastro_NFe::GerarXML() {
  if (!Aceita(static_cast<int>(TAcaoNFe::GerarXML))) return;
  std::string xml;
  {
    // The inner block ends the wait notice before the XML's window opens. The text is copied out
    // because the engine that holds it is gone at the block's end.
    const qv::ui::EsperaAberta espera("Gerando XML NF-e, aguarde...");
    auto nota = NotaDaLinha();
    TNFeUtils u(true, false);
    u.Gerar(*nota, true);
    xml = u.NFe().NotasFiscais()[0].XMLAssinado();
  }
  // Shown without blocking the list, so it lives on after this method returns and frees itself
  // when closed. Several can be open at once.
  auto* d = new QDialog(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("Form_XML_NFe"));
  d->setWindowTitle(QStringLiteral("XML NF-e"));
  auto* v = new QVBoxLayout(d);
  auto* texto = new QPlainTextEdit(QString::fromStdString(xml));
  texto->setReadOnly(true);
  texto->setObjectName(QStringLiteral("mmXML"));
  v->addWidget(texto);
  d->resize(800, 600);
  d->show();
}

void TForm_Cadastro_NFe::ImprimirDanfe() {
  if (!Aceita(static_cast<int>(TAcaoNFe::ImprimirDanfe))) return;
  const qv::ui::EsperaAberta espera("Imprimindo NF-e, aguarde...");
  TNFeUtils(true, false).Imprime(InteiroCampo(cdsPesquisa, "CODIGO"));
}

void TForm_Cadastro_NFe::SalvarPDF() {
  if (!Aceita(static_cast<int>(TAcaoNFe::SalvarPDF))) return;
  // The stored XML first: the company configuration the engine is set up with then comes from what
  // the session keeps (its version rides on this read), one request in all.
  const std::int64_t codigo = InteiroCampo(cdsPesquisa, "CODIGO");
  // Passed on by address so that the export does not read the same XML again.
  const std::string xml = TNFeUtils::XMLArmazenado(codigo);
  TNFeUtils(true, false).ExportarPDF(codigo, &xml);
}

void TForm_Cadastro_NFe::SalvarXML() {
  if (!Aceita(static_cast<int>(TAcaoNFe::SalvarXML))) return;
  std::string caminho;
  TNFeUtils(true, false).ExportarXML(InteiroCampo(cdsPesquisa, "CODIGO"), true, caminho, true);
}

void TForm_Cadastro_NFe::EnviarEmailUnico() {
  if (!Aceita(static_cast<int>(TAcaoNFe::EmailUnico))) return;
  const qv::ui::EsperaAberta espera("Enviando NF-e por email, aguarde...");
  // Mailing needs the full note, unlike printing, which starts from the code alone.
  auto nota = NotaDaLinha();
  TNFeUtils(true, false).EnviaEmail(*nota);
}

void TForm_Cadastro_NFe::PrevisaoDanfe() {
  if (!Aceita(static_cast<int>(TAcaoNFe::PrevisaoDanfe))) return;
  // An authorised note shows the DANFE of its authorised document, with the protocol.
  if (TextoCampo(cdsPesquisa, "STATUS") == "A") {
    // Prints from the stored document. The other statuses go on below, where the preview is made
    // from the note as it stands now.
    const qv::ui::EsperaAberta espera("Gerando Danfe, aguarde...");
    TNFeUtils(true, false).Imprime(InteiroCampo(cdsPesquisa, "CODIGO"));
    return;
  }
  const qv::ui::EsperaAberta espera("Gerando XML NF-e, aguarde...");
  auto nota = NotaDaLinha();
  TNFeUtils(true, false).PreviewDanfe(*nota);
}

void TForm_Cadastro_NFe::CancelarNFe() {
  if (!Aceita(static_cast<int>(TAcaoNFe::Cancelar))) return;
  const Variant emissao = cdsPesquisa.FieldByName("DATAHORAEMISSAO").Value();
  // A note issued in a month whose stock is closed cannot be cancelled. This is tested before the
  // note is read, so a refusal sends nothing. A note without an issue date skips the test.
  if (!emissao.IsEmptyOrNull() && MesFechadoParaNFe(emissao.AsDateTime().GetDate())) {
    API::Mensagem("Não é possível cancelar a nota.\nCaso necessário desfaça o fechamento de estoque!", TmAdvertencia);
    return;
  }
  {
    const qv::ui::EsperaAberta espera("Cancelando NF-e, aguarde...");
    auto nota = NotaDaLinha();
    TNFeUtils(true, false).Cancelar(*nota);
  }
  // The search reloads the status the cancelling changed, and the last row is then selected
  // instead of the note that was cancelled.
  Pesquisar();
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

void TForm_Cadastro_NFe::CartaCorrecao() {
  if (!Aceita(static_cast<int>(TAcaoNFe::CartaCorrecao))) return;
  // The letters' window is found by its registered name, so this code does not depend on its
  // class. An unregistered name gives null and ends in the error below.
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_CartaCorrecaoNFe");
  std::unique_ptr<QWidget> w(entrada ? entrada->fabrica(this) : nullptr);
  if (!w) throw qv::core::AppError("Janela de carta de correção não disponível.");
  // The note is handed over as properties, because a window from the registry is known here as a
  // plain QWidget. They are set before it is shown.
  w->setProperty("CodigoNFe", static_cast<qlonglong>(InteiroCampo(cdsPesquisa, "CODIGO")));
  w->setProperty("ChaveAcessoNFe", QString::fromStdString(TextoCampo(cdsPesquisa, "CHAVEACESSO")));
  // Modal until the letters' window closes (it frees itself).
  QWidget* janela = w.release();
  // Release and delete on close go together: ownership passes to the window itself, and its
  // destruction is what ends the loop below. Without the attribute a closed window would merely be
  // hidden and this method would not return.
  janela->setAttribute(Qt::WA_DeleteOnClose, true);
  janela->setWindowModality(Qt::ApplicationModal);
  QEventLoop laco;
  // Connected before the window is shown, so that even an immediate close is noticed.
  connect(janela, &QObject::destroyed, &laco, &QEventLoop::quit);
  janela->show();
  laco.exec();
}

void TForm_Cadastro_NFe::EventosIbsCbs() {
  if (!Aceita(static_cast<int>(TAcaoNFe::EventosIbsCbs))) return;
  AbreEventosIbsCbsDaNFe(this, InteiroCampo(cdsPesquisa, "CODIGO"), TextoCampo(cdsPesquisa, "CHAVEACESSO"));
}

// Voids numbers, not the selected note, so it asks nothing of Aceita and works on an empty list.
void TForm_Cadastro_NFe::InutilizarNFe() {
  TNFeUtils(true, false).Inutilizar(0, 0);
  Pesquisar();
}

void TForm_Cadastro_NFe::VerificarStatusServico() { TNFeUtils(true, false).VerificaStatusServico(true); }

void TForm_Cadastro_NFe::VerificarStatusNFe() {
  if (!Aceita(static_cast<int>(TAcaoNFe::VerificarStatus))) return;
  // Kept apart because the search rebuilds the list and the current row is lost with it.
  const auto codigo = InteiroCampo(cdsPesquisa, "CODIGO");
  {
    auto nota = NotaDaLinha();
    std::string erro;
    // An error text is raised and skips the refresh. Failing without a text is no error here: the
    // list is searched again and the note selected.
    if (!TNFeUtils(true, false).VerificaStatus(*nota, erro) && !erro.empty()) throw qv::core::AppError(erro);
  }
  Pesquisar();
  VaiParaCodigo(codigo);
}

namespace {

// What a note's sending reads beside the note itself, in the note's request: the stock the note would
// leave negative and the recipient's registers (both need only its key), and the note's state, which
// the sending's first save carries back.
void LeJuntoDoEnvio(std::int64_t codigo, qv::data::DataSet& estoque, qv::data::DataSet& versao) {
  // Used both when saving and when sending. The two must ask for the same things, or what the save
  // read ahead would not match what the sending looks for.
  qv::reports::TConsulta().LeProdutoEstoqueNfe(codigo, estoque);
  TNFeUtils::AntecipaDestinatario(codigo);
  qv::core::GatewaySQL().Consulta("SELECT nfe_versao(" + std::to_string(codigo) + ") AS VERSAO",
                                  qv::core::DestinoSQL(versao), "TNFe");
}

}  // namespace

// Called with the saved note to read ahead what EnviaSimplificado will want. It changes nothing in
// the note; a note without a CODIGO field is passed over.
void TForm_Cadastro_NFe::LeEnvioNaGravacao(const TNFe& nota) {
  const qv::core::TCampos* chave = nota.CampoByName("CODIGO");
  if (!chave) return;
  // A new note has no code yet and counts as 0; the key reserved for it is then passed instead,
  // and the function below receives the real one. With code 120 the call gets (120, 0).
  const std::int64_t codigo = chave->Valor().IsEmptyOrNull() ? 0 : chave->Valor().AsInt64();
  // A note saved is mostly sent next: the sending then reads nothing of its own before its first save.
  qv::core::GatewaySQL().LeParaAcaoSeguinte(codigo, codigo > 0 ? 0 : chave->ChaveReservada(), [](std::int64_t k) {
    // Read and dropped at the end of the function: what matters is that the gateway keeps the
    // answers, which TomaGuardadas later serves to the sending.
    TNFe lida;
    qv::data::DataSet estoque, versao;
    lida.LeComListas(k, [&] { LeJuntoDoEnvio(k, estoque, versao); });
  }, "TNFe");
}

void TForm_Cadastro_NFe::EnvioSimplificado(bool contingencia) {
  // What the note's save read for its sending serves here: the sending's first save refuses a note
  // changed since.
  qv::core::GatewaySQL().TomaGuardadas([&] { EnviaSimplificado(contingencia); });
}

// The sending proper: rule, confirmation, reading, then the checks that need fresh data, and the
// engine last. A refusal at any of these steps returns before anything is sent.
void TForm_Cadastro_NFe::EnviaSimplificado(bool contingencia) {
  if (!Aceita(static_cast<int>(TAcaoNFe::Enviar))) return;
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  const Variant emissao = cdsPesquisa.FieldByName("DATAHORAEMISSAO").Value();
  const auto codigo = InteiroCampo(cdsPesquisa, "CODIGO");
  // Searches the list again and returns to the note on every way out after this point, refusals
  // and exceptions included. Being declared before the wait notice, it is destroyed after it, so
  // the notice is gone by then.
  struct Relista {
    TForm_Cadastro_NFe* w;
    std::int64_t codigo;
    ~Relista() {
      // A destructor must not let an exception out, least of all while another one is on its way,
      // so the refresh handles its own errors.
      qv::ui::guarded([this] {
        w->Pesquisar();
        w->VaiParaCodigo(codigo);
      });
    }
  } relista{this, codigo};
  const qv::ui::EsperaAberta espera("Enviando NF-e, aguarde...");
  // The stock the note would leave negative needs only its key: read in the note's request, looked at
  // only when the note and the company's setting ask for the check.
  qv::data::DataSet estoque, versao;
  // Turns true once the extra reading has actually run. Otherwise the stock check below makes its
  // own query instead of trusting an empty dataset.
  bool estoqueLido = false;
  // The recipient's registers the note's XML takes, likewise.
  auto nota = NotaDaLinha([&] {
    // Runs while the note is being read. Both datasets are captured by reference and filled by the
    // time they are looked at below.
    LeJuntoDoEnvio(codigo, estoque, versao);
    estoqueLido = true;
  });
  // Ties the note to the state it was read in. When no version came the field keeps what it had.
  if (versao.Active() && !versao.IsEmpty()) nota->VersaoLida = versao.Fields(0).AsString();
  // After the note's read: the stock closing's date is a version that request brought.
  if (!emissao.IsEmptyOrNull() && MesFechadoParaNFe(emissao.AsDateTime().GetDate())) {
    API::Mensagem("Não é possível enviar a nota com esta data de emissão.\nCaso necessário desfaça o fechamento de estoque!",
                  TmAdvertencia);
    return;
  }
  // The stored status, not the list's: the note may have gone meanwhile.
  const auto r = RegraAcaoNFe(TAcaoNFe::Enviar, false, nota->GetCampo("STATUS").AsString());
  if (!r.aceita) {
    API::Mensagem(r.mensagem, TmAviso);
    return;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  // The stock is checked for outgoing notes (TIPOOPERACAO 1) and when the company's setting is
  // exactly N. An incoming note brings goods in and skips it.
  if (nota->GetCampo("TIPOOPERACAO").TryInt64().value_or(0) == 1 && cfg.NFe().permitevendaestoqnegativo() == "N") {
    if (estoqueLido) qv::reports::TConsulta::RecusaProdutoEstoqueNfe(estoque);
    else qv::reports::TConsulta().ProdutoEstoqueNfe(codigo);
  }
  // The contingency flag is given twice, to set up the engine and again to Enviar, and the two
  // must agree.
  TNFeUtils u(true, contingencia);
  // The list shown after the send comes in the request of the note's last write.
  relida_.Grava([&] { u.Enviar(*nota, true, contingencia); }, "TNFe");
}

void TForm_Cadastro_NFe::IntegraDominio() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe uma nota para continuar!", TmAviso);
    return;
  }
  // Tested before the question, so the user is not asked to confirm something the company has not
  // configured.
  if (!TAtualizaNfeStatusUseCase::UsaDominio()) {
    API::Mensagem("Configuração de integração com domínio não preenchida, siga até o caminho (Utilitários > "
                  "Empresa > Aba de Contabilidade), marque a opção \"Utiliza sistema Domínio\" e preencha a chave "
                  "de identificação com o Domínio. ",
                  TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  const auto atual = InteiroCampo(cdsPesquisa, "CODIGO");
  // The codes are gathered before the first is sent, which gives the total for the progress text
  // and keeps the sending apart from the list's cursor. Notes with status A or C are taken; marks
  // play no part.
  std::vector<std::int64_t> codigos;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const std::string s = qv::text::Maiusculas(TextoCampo(cdsPesquisa, "STATUS"));
    if (s == "A" || s == "C") codigos.push_back(InteiroCampo(cdsPesquisa, "CODIGO"));
  }
  {
    const qv::ui::EsperaAberta espera("Integrando NFe Aguarde...");
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      // Replaces the text of the notice already open: with 12 notes the first shows 1 of 12. The
      // index starts at zero, hence the added one.
      qv::ui::service().showWait(QStringLiteral("Integrando NFe com domínio %1 de %2").arg(i + 1).arg(codigos.size()),
                                 false);
      TAtualizaNfeStatusUseCase::EnviaDominio(codigos[i], false);
    }
  }
  // The walk above left the list at its end, so the row selected before is found again.
  VaiParaCodigo(atual);
  if (codigos.empty()) API::Mensagem("Nenhuma NFe Autorizada ou cancelada filtrada no período!", TmAdvertencia);
  else API::Mensagem("Procedimento finalizado", TmAviso);
}

// ---------------------------------------------------------------- batch send

void TForm_Cadastro_NFe::EntraEnvioLote() {
  // Entering changes just the mode and the bars; the list stays as filtered, unlike the e-mail and
  // stub modes, which search again.
  modo_ = ModoSelecao::EnvioLote;
  MostraBarras();
}

void TForm_Cadastro_NFe::CancelarEnvioLote() { SaiDoModo(); }

void TForm_Cadastro_NFe::EnviarLote() {
  // Outside the mode the call merely enters it: the user marks the notes first and sends with the
  // next call.
  if (modo_ != ModoSelecao::EnvioLote) {
    EntraEnvioLote();
    return;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) {
    // Declining leaves the mode and drops the marks, whereas an empty selection or a failed send
    // below keeps both, so the user can correct and try again.
    SaiDoModo();
    return;
  }
  // No status is asked for, so notes marked by hand count along with those that MarcarTodos chose.
  const auto codigos = Marcados(nullptr);
  if (codigos.empty() || !TEnvioLoteUseCase::executar(codigos)) return;
  // The sending may have left its notice open, and it must not stand over the question that
  // follows.
  qv::ui::service().closeWait();
  if (API::Mensagem("Deseja enviar por email?", TmConfirma)) {
    const qv::ui::EsperaAberta espera("Enviando NF-e por email, aguarde...");
    TEnviarEmailUseCase::executar(codigos);
  }
  // The marks are cleared on the old list, then the search brings the statuses the sending
  // changed.
  SaiDoModo();
  Pesquisar();
}

// ---------------------------------------------------------------- e-mail of several

void TForm_Cadastro_NFe::EntraEmailVarios() {
  // The filter is set to authorised notes before the search, so the list offers what MarcarTodos
  // and EnviarEmailVarios accept in this mode. The filter panel is hidden.
  modo_ = ModoSelecao::Email;
  MostraFiltros(false);
  cbStatus_->setCurrentIndex(1);  // "Autorizadas"
  MostraBarras();
  Pesquisar();
}

void TForm_Cadastro_NFe::EnviarEmailVarios() {
  // Owns the notes while the e-mail goes out. The list of plain pointers below borrows from it, so
  // it must outlive the call.
  std::vector<std::unique_ptr<TNFe>> notas;
  for (auto codigo : Marcados("A")) {
    auto n = std::make_unique<TNFe>();
    // A note that can no longer be read is left out and the others still go.
    if (n->Read(std::to_string(codigo))) notas.push_back(std::move(n));
  }
  std::vector<TNFe*> lista;
  for (auto& n : notas) lista.push_back(n.get());
  // The mode ends when the sending reports success; otherwise the marks stay for another try.
  if (TNFeUtils(true, false).EnviaEmailVariosXml(lista)) SaiDoModo();
}

void TForm_Cadastro_NFe::CancelarEmailVarios() { SaiDoModo(); }

// ---------------------------------------------------------------- receipt stubs

void TForm_Cadastro_NFe::EntraCanhotos() {
  modo_ = ModoSelecao::Canhoto;
  MostraFiltros(false);
  cbStatus_->setCurrentIndex(1);  // "Autorizadas"
  cbTipo_->setCurrentIndex(1);    // "Normal"
  // The period starts 15 days back, to list recent notes. It is set before the search, which reads
  // the filters.
  dtInicio_->setDate(QDate::currentDate().addDays(-15));
  MostraBarras();
  Pesquisar();
}

void TForm_Cadastro_NFe::GerarCanhoto() {
  // Must come before the marks are cleared below, since the codes exist nowhere else.
  const auto codigos = Marcados(nullptr);
  if (codigos.empty()) {
    API::Mensagem("Não há itens marcados", TmAdvertencia);
    DesmarcarTodos();
    return;
  }
  DataSet canhotos;
  bool achou = false;
  {
    const qv::ui::EsperaAberta espera("Imprimindo dados ...");
    // The marks are cleared once their codes are held, but the mode stays on, so another group can
    // be marked straight away.
    DesmarcarTodos();
    std::vector<Variant> valores;
    for (auto c : codigos) valores.emplace_back(c);
    qv::reports::TConsulta q;
    // All the stubs come from one query with the codes in an IN filter, instead of one query for
    // each note.
    q.SetFiltroViewLista("CODNFE", qv::core::ftInteger, qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(valores, qv::core::ftInteger));
    achou = q.ImprimeVariosCanhotoNFe(canhotos) && !canhotos.IsEmpty();
  }
  if (!achou) {
    API::Mensagem("Dados Insuficientes!", TmAdvertencia);
    return;
  }
  // The report starts from the current row, so the cursor is put on the first one. This is done
  // after the wait notice has closed, so the preview opens without it.
  canhotos.First();
  ac::ImpressaoCanhotos()(canhotos);
}

void TForm_Cadastro_NFe::CancelarCanhotos() {
  // Asks first, and a no keeps the marks and the mode. The batch and e-mail modes are left without
  // a question.
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  SaiDoModo();
}

}  // namespace qv::nfe
