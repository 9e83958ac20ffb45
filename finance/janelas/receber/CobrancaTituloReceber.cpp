// The receivables window's charging, printing and launching actions: bank slips and Tovanel
// charges of the marked titles, the booklet, receipts, the NFS-e of a title, the order behind a
// title, and the windows of renegotiation, monthly fees and annuities.

#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Form_Financeiro_Renegociar_Titulo.h"
#include "finance/janelas/Form_SerieTitulos.h"
#include "finance/janelas/receber/Form_cadastro_TituloReceber.h"
#include "finance/janelas/receber/ImpressoesCobranca.h"
#include "finance/receber/OrigemNFSeTitulo.h"
#include "finance/receber/TituloReceber.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Currency;
using qv::data::Date;
using namespace cobranca;

namespace {

// Adds the charging commands to the receivables window and carries them out. Slips, Pix charges,
// the booklet, receipts and renegotiation work on the marked titles; the NFS-e and the order work
// on the current row. Marks are read in two ways: selecionados_ gives title and customer codes,
// while walks over cdsPesquisa give the fuller data of each row. Those walks move the cursor that
// the grid and the other methods share, so they put it back. Button and menu actions run inside
// qv::ui::guarded, which is why the methods can report a failure by throwing an AppError.
Date DataCobranca(const Variant& v) { return v.IsEmptyOrNull() ? Date() : v.AsDate(); }

// Gives an empty text when there is no connection object, so a receipt gets blank company data
// instead of a null pointer being followed.
std::string EmpresaCobranca(const char* nome) {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

// Reads the settings of the session's company anew at each call, so a change made meanwhile counts
// for the next action. The caller owns the object: one used inside a single expression lives to
// the end of that expression, while several reads need it kept in a variable.
std::unique_ptr<qv::app::TEmpresaConfiguracao> ConfiguracaoCobranca() {
  auto cfg = std::make_unique<qv::app::TEmpresaConfiguracao>();
  cfg->Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTODOS);
  return cfg;
}

}  // namespace

// The ribbon's charging groups, after the titles group.
void TForm_cadastro_TituloReceber::MontaCobranca(QWidget* faixa) {
  // Null when the strip's layout is not a horizontal box; the groups are then built but not
  // inserted below.
  auto* linha = qobject_cast<QHBoxLayout*>(faixa->layout());
  // The handler is moved into the connection, which outlives this method. With the window as
  // context, the connection ends when the window is destroyed.
  auto liga = [this](QAbstractButton* b, std::function<void()> f) {
    connect(b, &QAbstractButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
  };
  auto* cobrar = new qv::ui::RibbonGroup(QStringLiteral("Cobrança"), faixa);
  cobrar->setObjectName(QStringLiteral("grpCobranca"));
  // "Boleto e Pix": the slip and Pix charge commands in one drop-down.
  auto* boletoPix = cobrar->addButton(QStringLiteral("btnBoletoPix"), QStringLiteral("Boleto e Pix"));
  // The button has no action of its own: a click opens the menu at once.
  boletoPix->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(boletoPix);
  menu->setObjectName(QStringLiteral("mnuBoletoPix"));
  // The helper captures by reference because it is used just inside this method; the lambda it
  // connects holds its own copy of the handler and the window pointer, since it runs long
  // afterwards.
  auto acao = [&](const char* nome, const QString& texto, std::function<void()> f) {
    auto* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, [f = std::move(f)] { qv::ui::guarded(f); });
  };
  menu->addSection(QStringLiteral("Boleto bancário"));
  acao("dxBarButton1", QStringLiteral("Gerar"), [this] { GerarBoletos(0); });
  acao("dxBarButton4", QStringLiteral("Gerar e Imprimir"), [this] { GerarBoletos(1); });
  menu->addSection(QStringLiteral("PIX Cobrança"));
  // The number chooses what GerarCobrancaPix does after creating the charges: 0 nothing more, 1
  // print, 2 send by e-mail, 3 save PDFs.
  acao("btnGeraPix", QStringLiteral("Gerar Cobrança"), [this] { GerarCobrancaPix(0); });
  acao("btnImprimePix", QStringLiteral("Gerar Cobrança e Imprimir"), [this] { GerarCobrancaPix(1); });
  acao("dxBarLargeButton3", QStringLiteral("Gerar Cobrança e enviar por e-mail"), [this] { GerarCobrancaPix(2); });
  acao("dxBarLargeButton4", QStringLiteral("Gerar Cobrança e Salvar PDF"), [this] { GerarCobrancaPix(3); });
  boletoPix->setMenu(menu);
  liga(cobrar->addButton(QStringLiteral("btnGerarCarne"), QStringLiteral("Gerar Carnê")), [this] { GerarCarne(); });
  btRecibo_ = cobrar->addButton(QStringLiteral("btnEmitirRecibo"), QStringLiteral("Emitir Recibo"));
  liga(btRecibo_, [this] { reciboExecute(); });
  liga(cobrar->addButton(QStringLiteral("btnGerarNFSe"), QStringLiteral("Gerar NFS-e")), [this] { GerarNFSe(); });
  liga(cobrar->addButton(QStringLiteral("btnVisualizaPedido"), QStringLiteral("Visualizar Pedido")),
       [this] { btnVisualizaPedidoClick(); });

  auto* gerar = new qv::ui::RibbonGroup(QStringLiteral("Gerar"), faixa);
  gerar->setObjectName(QStringLiteral("grpGerar"));
  liga(gerar->addButton(QStringLiteral("blbRenegociarTitulos"), QStringLiteral("Renegociar Títulos")),
       [this] { RenegociaTitulos(); });
  liga(gerar->addButton(QStringLiteral("btnGeraMensalidade"), QStringLiteral("Gerar Mensalidade")),
       [this] { AbreMensalidade(); });
  liga(gerar->addButton(QStringLiteral("btnGeraAnuidade"), QStringLiteral("Gerar Anuidade")),
       [this] { AbreAnuidade(); });
  if (linha) {
    // The order counts: Cobrança takes position 2 first, so that Gerar at position 3 lands right
    // after it.
    linha->insertWidget(2, cobrar);
    linha->insertWidget(3, gerar);
  }

  // The list's pop-up menu: the receipt of a received title.
  auto* popup = new QMenu(Grid());
  popup->setObjectName(QStringLiteral("PopupMenuRecibo"));
  auto* recibo = popup->addAction(QStringLiteral("Emitir Recibo"));
  recibo->setObjectName(QStringLiteral("recibo"));
  connect(recibo, &QAction::triggered, this, [this] { qv::ui::guarded([this] { reciboExecute(); }); });
  Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu opens when the current row has status "R". The row is asked for its status after the
  // checks for an open, non-empty list. The receipt itself is made for the marked titles, not for
  // the row under the mouse.
  connect(Grid(), &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& p) {
    if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && cdsPesquisa.FieldByName("STATUS").AsString() == "R")
      popup->popup(Grid()->viewport()->mapToGlobal(p));
  });
}

// Copies the data of each marked row, in the order of the list. That order matters to the
// receipts, which take the customer and the number from the last element. A closed or empty list
// gives an empty result.
std::vector<TituloMarcado> TForm_cadastro_TituloReceber::TitulosMarcados() {
  std::vector<TituloMarcado> r;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return r;
  // The row number is kept because the walk uses the list's own cursor; it is set back before
  // returning.
  const int atual = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
    TituloMarcado t;
    t.codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
    t.codigoExterno = cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger();
    t.cliente = cdsPesquisa.FieldByName("CODCLIENTE").AsInteger();
    t.codExCliente = cdsPesquisa.FieldByName("CODEXCLIENTE").AsInteger();
    t.nomeCliente = cdsPesquisa.FieldByName("NOMECLIENTE").AsString();
    t.numero = cdsPesquisa.FieldByName("NUMEROTITULO").AsString();
    // An empty or null date becomes a default Date instead of being converted.
    t.vencimento = DataCobranca(cdsPesquisa.FieldByName("VENCIMENTO").Value());
    t.recebimento = DataCobranca(cdsPesquisa.FieldByName("RECEBIMENTO").Value());
    t.valorRecebido = cdsPesquisa.FieldByName("VALORRECEBIDO").AsCurrency();
    r.push_back(std::move(t));
  }
  cdsPesquisa.SetRecNo(atual);
  return r;
}

// Gives each customer once, in the order first met, so that the warning about late customers does
// not name one twice: pairs (12, 7), (15, 7) and (40, 9) give 7, 9.
std::vector<std::int64_t> TForm_cadastro_TituloReceber::ClientesMarcados() const {
  std::vector<std::int64_t> r;
  for (const auto& [titulo, cliente] : selecionados_)
    if (std::find(r.begin(), r.end(), cliente) == r.end()) r.push_back(cliente);
  return r;
}

// ---------------------------------------------------------------- bank slips and Pix charges

// A slip, a Pix charge or a booklet goes for the titles marked in the list ("Sel."): with none
// marked, the user is told so, where the slip run did nothing without a word.
bool TForm_cadastro_TituloReceber::HaMarcados() const {
  if (!selecionados_.empty()) return true;
  API::Mensagem("Não há títulos selecionados. Marque os títulos na coluna \"Sel.\" (barra de espaço) para continuar.",
                TmAdvertencia);
  return false;
}

void TForm_cadastro_TituloReceber::GerarBoletos(int modo) {
  if (!HaMarcados()) return;
  auto c = CriaCobranca();
  // A false answer ends the action before the guard below exists, so nothing is generated, the
  // list is not read again and the marks stay.
  if (!c->ExibeAvisoClientesEmAtraso(ClientesMarcados())) return;
  // Whatever the controller did, the list is read again without marks.
  const auto reinicia = qScopeGuard([this] { qv::ui::guarded([this] { Pesquisar(); }); });
  c->ImprimirBoletos(modo, Marcados());
}

// Creates Pix charges for the marked titles, then prints, mails or saves them as modo asks. The
// checks run first and in this order: integration enabled, titles marked, limit respected, late
// customers accepted. The action ends with a report of the failed titles, or with one message that
// tells how many charges were made and where they went.
void TForm_cadastro_TituloReceber::GerarCobrancaPix(int modo) {
  if (!ConfiguracaoCobranca()->Tovanel().Integrado()) {
    API::Mensagem("O recebimento com Tovanel não está habilitado.\r\nHabilite-o em Utilitários › Configurações por "
                  "Módulo, aba \"Tovanel Bank\", marcando \"Pix integrado\".",
                  TmAdvertencia);
    return;
  }
  if (!HaMarcados()) return;
  // The limit itself is allowed; one title more is refused before anything is created.
  if (QtdeSelecionados() > kLimiteCobrancaPix) {
    API::Mensagem("Operação não permitida! Selecione no máximo " + std::to_string(kLimiteCobrancaPix), TmAdvertencia);
    return;
  }
  auto c = CriaCobranca();
  if (!c->ExibeAvisoClientesEmAtraso(ClientesMarcados())) return;
  // Runs on each way out from here on, also after an exception. The inner guarded matters because
  // an exception that leaves a guard's destructor ends the program. As the guard fires last, the
  // closing message and the PDF step still find the marks in the list.
  const auto reinicia = qScopeGuard([this] {
    API::TelaEspera(false);
    qv::ui::guarded([this] { Pesquisar(); });
  });
  // Taken once, so that creating, printing, mailing and the final count refer to the same titles.
  const auto titulos = Marcados();
  std::vector<TTovanelError> falhas;
  {
    // The block ends the wait window before a question or message is shown.
    const qv::core::gui::EsperaAberta espera("Gerando Pix cobrança, Aguarde...");
    falhas = c->NovaCobranca(titulos);
  }
  // What became of the charges is said once the action ends: where the files went, the e-mails that
  // failed, or the titles the service did not charge.
  std::string feito;
  switch (modo) {
    // Printing goes ahead even when some charges failed; the failures are reported after the
    // switch.
    case 1: c->ImprimeCobranca(titulos); break;
    case 2: {
      // Charges that failed are reported instead: no customer gets a partial set of e-mails.
      if (!falhas.empty()) break;
      std::vector<std::string> naoEnviados;
      for (const auto& e : c->EnviarCobrancaPorEmail(titulos))
        if (!e.enviado) naoEnviados.push_back(std::to_string(e.codigo) + " - " + e.mensagem);
      // Failed e-mails lead to an offer to keep their details, in lines such as "15 - " and the
      // message. The return skips the closing message, which would say that the charges were sent
      // to the customers.
      if (!naoEnviados.empty()) {
        if (API::Mensagem("Observamos falhas no envio de alguns e-mails. Gostaria de salvar um arquivo com os "
                          "detalhes para verificação posterior?",
                          TmConfirma))
          c->GerarLogEmail(naoEnviados);
        return;
      }
      feito = " e enviada por e-mail aos clientes";
      break;
    }
    case 3: {
      const std::string pasta = SalvaPdfCobrancasPorCliente(*c);
      if (pasta.empty()) return;
      feito = " e salva em PDF na pasta:\r\n" + pasta;
      break;
    }
    default: break;
  }
  // With failures the closing message must not appear, because it counts the titles asked for and
  // not the charges made.
  if (!falhas.empty()) {
    RelataFalhasPix(*c, falhas);
    return;
  }
  // For three titles sent by e-mail the first line reads "Pix Cobrança gerada para 3 títulos e
  // enviada por e-mail aos clientes."; for one title the noun is singular.
  API::Mensagem("Pix Cobrança gerada para " + std::to_string(titulos.size()) +
                    (titulos.size() == 1 ? " título" : " títulos") + feito +
                    ".\r\nOs pagamentos são acompanhados em Financeiro › Pix Cobrança.",
                TmAviso);
}

// Saves one PDF per customer and returns the folder, or an empty text when no folder was chosen.
// It reads the marks from cdsPesquisa, because the file names need the customer's name and
// external code, so it has to run before the list is read again.
std::string TForm_cadastro_TituloReceber::SalvaPdfCobrancasPorCliente(ICobrancaTitulos& c) {
  std::string pasta = c.BuscaDiretorio(qv::os::InstallRoot::Caminho().string() + "/");
  if (pasta.empty()) return {};
  // Either kind of slash is accepted as an ending; without one, folder and file name would run
  // together. The check above makes sure that there is a last character to look at.
  if (pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  for (const auto& cliente : AgrupaPorCliente(TitulosMarcados()))
    c.SalvarPdfCobranca(ArquivoPdfCliente(pasta, cliente.codigoExterno, cliente.nome), cliente.titulos);
  return pasta;
}

// Writes the failures to a file in both cases. Fewer than kFalhasResumidas are shown in a plain
// box; from that number on, the box also offers to open the place where the file is.
void TForm_cadastro_TituloReceber::RelataFalhasPix(ICobrancaTitulos& c, const std::vector<TTovanelError>& falhas) {
  const auto arquivo = GravaErrosPix(falhas, Date::Hoje());
  const std::string texto = TextoFalhasPix(falhas);
  if (static_cast<int>(falhas.size()) < kFalhasResumidas) {
    API::CaixaMensagem(texto, "Pix Cobrança", {"OK"}, TmAdvertencia);
    return;
  }
  // The result is the position of the button pressed, so 0 is "Sim". What opens is the folder that
  // holds the file, not the file.
  if (API::CaixaMensagem(texto + "\r\n\r\nDeseja visualizar todos os títulos inconsistentes?", "Pix Cobrança",
                         {"Sim", "Não"}, TmConfirma) == 0)
    c.AbreDiretorio(arquivo.parent_path().string());
}

// ---------------------------------------------------------------- booklet

void TForm_cadastro_TituloReceber::GerarCarne() {
  if (!HaMarcados()) return;
  std::vector<Variant> chaves;
  // The codes become one list for an "in" filter, so a single query brings the lines of the whole
  // booklet.
  for (const auto codigo : Marcados()) chaves.emplace_back(codigo);
  qv::data::DataSet linhas;
  {
    const qv::core::gui::EsperaAberta espera("Gerando Carnê ...");
    qv::reports::TConsulta q;
    q.SetFiltroViewLista("CODINTERNO", qv::core::ftInteger, qv::core::tcIn,
                         qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
    q.ImprimirCarneTituloReceber(linhas);
  }
  if (linhas.Active() && !linhas.IsEmpty()) {
    const report::Report carne = MontaCarne(linhas);
    // The report is handed over by pointer and so has to stay alive during the call.
    ImprimeCobranca({&carne}, "Carnê");
  } else {
    API::CaixaMensagem("Dados Insuficientes!", "Títulos a receber", {"OK"}, TmAdvertencia);
  }
  // The marks go whether or not something was printed. Unlike the slip and Pix actions, this one
  // does not search again; it clears the marks in place and moves to the last row.
  DesmarcarTodos();
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
}

// ---------------------------------------------------------------- receipts

void TForm_cadastro_TituloReceber::reciboExecute() {
  // Marks are required: a current row without a mark is not enough for a receipt.
  const auto titulos = TitulosMarcados();
  if (titulos.empty()) {
    API::Mensagem("Selecione um título a receber!", TmAviso);
    return;
  }
  const std::int64_t atual =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").AsInteger() : 0;
  // Returns to the title by its code and not by its row number, so it still finds the title if the
  // rows have moved.
  const auto volta = qScopeGuard([this, atual] { Posiciona(atual); });
  // "A" opens the receipt window; other values print on the thermal layout.
  if (ConfiguracaoCobranca()->TituloReceber().tipoimpressaorecibo() == "A")
    EmiteRecibo(titulos);
  else
    ImprimeReciboTermica(titulos);
}

// Makes a single receipt for the marked titles: value and description come from the whole list,
// customer and number from its last title. The list must not be empty, which reciboExecute checks.
void TForm_cadastro_TituloReceber::EmiteRecibo(const std::vector<TituloMarcado>& titulos) {
  TRecibo r;
  r.Valor = TotalRecebido(titulos);
  r.NomeCliente = titulos.back().nomeCliente;
  r.Numero = titulos.back().codigoExterno;
  r.Descricao = DescricaoRecibo(titulos);
  // The window outlives this method, since show returns at once. It is therefore created on the
  // heap and deletes itself when closed, and being application modal it keeps the other windows
  // out of reach meanwhile.
  auto* janela = new TForm_EmiteRecibo;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(r);
  janela->show();
}

// Fills one set of data and prints it as the customer's copy, then, if the user agrees, as the
// company's copy. Like EmiteRecibo, it needs a list with at least one title.
void TForm_cadastro_TituloReceber::ImprimeReciboTermica(const std::vector<TituloMarcado>& titulos) {
  const auto cfg = ConfiguracaoCobranca();
  TDadosReciboTermica d;
  // "F" puts the trade name at the top of the receipt; other values use the registered name.
  d.empresa = EmpresaCobranca(cfg->TituloReceber().nomeempresa() == "F" ? "FANTASIA" : "RAZAO");
  d.cnpj = EmpresaCobranca("CNPJ");
  d.ie = EmpresaCobranca("IE");
  // ENDERECO "Rua A" with NUMERO "10" gives "RUA A Nº 10,"; the district, city and state follow on
  // the second line.
  d.endereco1 = qv::text::Maiusculas(EmpresaCobranca("ENDERECO") + " Nº " + EmpresaCobranca("NUMERO") + ",");
  d.endereco2 =
      qv::text::Maiusculas(EmpresaCobranca("BAIRRO") + ", " + EmpresaCobranca("CIDADE") + ", " + EmpresaCobranca("UF"));
  d.numero = std::to_string(titulos.back().codigoExterno);
  d.total = TotalRecebido(titulos);
  std::tie(d.cliente1, d.cliente2) =
      DuasLinhas(std::to_string(titulos.back().codExCliente) + " - " + titulos.back().nomeCliente);
  // The amount in words is made from d.total, which has to be filled before this line.
  std::tie(d.extenso1, d.extenso2) = DuasLinhas(qv::text::Maiusculas(qv::core::API::ValorRealExtenso(d.total)));
  d.titulos = TitulosReciboTermica(titulos);
  d.cidadeData = EmpresaCobranca("CIDADE") + "  " + Date::Hoje().ToString();
  d.viaCliente = true;
  const report::Report cliente = MontaReciboTermica(d);
  ImprimeCobranca({&cliente}, "Recibo");
  if (!API::Mensagem("Deseja imprimir uma via para a empresa?", TmConfirma)) return;
  // Just this flag differs between the copies, so both show the same values.
  d.viaCliente = false;
  const report::Report empresa = MontaReciboTermica(d);
  ImprimeCobranca({&empresa}, "Recibo");
}

// ---------------------------------------------------------------- NFS-e of a title

void TForm_cadastro_TituloReceber::GerarNFSe() {
  // Works on the current row, marked or not.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe um título para continuar!", TmAdvertencia);
    return;
  }
  if (cdsPesquisa.FieldByName("STATUS").AsString() == "B") {
    API::Mensagem("Título já baixado. Não é possível gerar NFS-e.", TmAdvertencia);
    return;
  }
  // Zero or less means that no service code was filled in. This is found before the title is read,
  // and the user is told where to set it.
  const std::int64_t servico = ConfiguracaoCobranca()->NFSe().codigoservico();
  if (servico <= 0) {
    API::Mensagem("Configuração NFS-e não preenchida, vá até o caminho (Utilitários - Configurações por Módulo), "
                  "altere e na aba NFS-e preencha o código do serviço. ",
                  TmAdvertencia);
    return;
  }
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  TTituloReceber titulo;
  // The title is read again by its code, because the note's key and the value used below come from
  // the record and not from the list.
  if (!titulo.Read(std::to_string(codigo))) throw qv::core::AppError("Título a receber não encontrado.");
  // The refusal its origin's description gives: the note's save writes its key into that field.
  const auto origem = qv::finance::OrigemNFSeTituloReceber();
  // A key above zero means that the title already has its note, so a second one is refused.
  if (titulo.GetCampo(origem->campoNota).AsInt64() > 0) {
    API::Mensagem(origem->recusa, TmAdvertencia);
    return;
  }
  // A code that is filled in but has no matching service is an error and not a missing setting, so
  // it is thrown.
  const auto sv = LeServicoNFSe(servico);
  if (!sv)
    throw qv::core::AppError("Serviço configurado para a NFS-e não encontrado (código " + std::to_string(servico) +
                             ").");

  // Without an NFS-e window in this installation, or the right to insert one, nothing is built. Until the NFS-e
  // window holds the note (a refusal, the first number given up) this window stays.
  auto janela = CriaJanelaNFSe();
  janela->ConfereNovaNFSe();
  qv::servicos::TNFSeEmMontagem nota;
  {
    const qv::core::gui::EsperaAberta espera("Montando título a receber na NFS-e, Aguarde...");
    // The customer comes from the current row by external code and the value from the record just
    // read, so the cursor must not move before this call.
    MontaNFSeTitulo(codigo, cdsPesquisa.FieldByName("CODEXCLIENTE").AsInteger(), titulo.GetCampo("VALOR").AsCurrency(),
                    *sv, nota);
  }
  janela->AbreNaMontagem(nota);
  janela->Mostra();
  close();
}

// ---------------------------------------------------------------- order behind a title

void TForm_cadastro_TituloReceber::btnVisualizaPedidoClick() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe títulos para continuar!", TmAdvertencia);
    return;
  }
  // Type "3" marks a title that came from an order. CODDOCUMENTO is used as the order's code just
  // after this check, since for other types there is no order to show.
  if (cdsPesquisa.FieldByName("TIPODOCUMENTO").AsString() != "3") {
    API::Mensagem("Título a receber sem pedido relacionado", TmAdvertencia);
    return;
  }
  qv::data::DataSet pedido;
  qv::reports::TConsulta q;
  // The query fills pedido before its emptiness is tested; a failed query and an order without
  // lines end in the same message.
  if (!q.ImprimirPedido(pedido, cdsPesquisa.FieldByName("CODDOCUMENTO").AsInteger()) || pedido.IsEmpty()) {
    API::Mensagem("Dados Insuficientes!", TmAviso);
    return;
  }
  ImprimePedido(pedido);
}

// ---------------------------------------------------------------- launchers

void TForm_cadastro_TituloReceber::RenegociaTitulos() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Nenhum título pesquisado. Favor verificar", TmAdvertencia);
    return;
  }
  // The permission is looked up under the window's object name, so a new object name would also
  // change the permission asked for.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Renegociar", true)) return;
  if (!API::Mensagem("Deseja realmente renegociar os títulos selecionados?", TmConfirma)) return;
  // The code is kept because the walk below moves the cursor and a new search may put the title on
  // another row.
  const std::int64_t atual = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  // Created before the walk because its fields collect the titles and totals; it is shown later,
  // if there is something to renegotiate.
  TForm_Financeiro_Renegociar_Titulo janela(this);
  {
    const qv::core::gui::EsperaAberta espera("Armazenando dados.");
    double juros = 0;
    Currency multa;
    const int volta = cdsPesquisa.RecNo();
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
      // The first marked title in the list gives the customer for the whole renegotiation.
      if (janela.Titulos.empty()) {
        janela.CodCliente = cdsPesquisa.FieldByName("CODCLIENTE").AsInteger();
        janela.NomeCliente = cdsPesquisa.FieldByName("NOMECLIENTE").AsString();
      }
      janela.Titulos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
      const Currency valor = cdsPesquisa.FieldByName("VALOR").AsCurrency();
      janela.TotalTitulos += valor;
      receber::CalculaJurosMulta(juros_, valor, DataCobranca(cdsPesquisa.FieldByName("VENCIMENTO").Value()), Date::Hoje(),
                                 juros, multa);
    }
    cdsPesquisa.SetRecNo(volta);
    // Interest stays a double during the walk and is converted here once, so it is not rounded to
    // Currency title by title.
    janela.TotalJuros = Currency::FromDouble(juros);
    janela.TotalMulta = multa;
    // Titles of 100.00 with interest of 2.00 and a fine of 1.00 give 103.00. The sum uses the
    // converted interest, so it agrees with the three totals.
    janela.TotalTitulosComJurosMulta = janela.TotalTitulos + janela.TotalJuros + janela.TotalMulta;
  }
  // Known just after the walk; the window is then dropped without being opened, and the cursor is
  // already back on its row.
  if (janela.Titulos.empty()) {
    API::Mensagem("Nenhum título selecionado para renegociar.", TmAdvertencia);
    return;
  }
  // Called by hand once the fields are filled and before exec, which does not return until the
  // window closes.
  janela.FormShow();
  janela.exec();
  // A completed renegotiation needs a new search before the title is looked for again. Otherwise
  // the list stays as it was, and just the position and the buttons are brought up to date.
  if (janela.Renegociado) {
    Pesquisar();
    Posiciona(atual);
  } else {
    Posiciona(atual);
    AtualizaBotoes();
  }
}

void TForm_cadastro_TituloReceber::AbreMensalidade() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Mensalidade", true)) return;
  TForm_Cadastro_MensalidadeTituloReceber janela(this);
  // Without customers to charge, the window does not open and the list is left alone.
  if (!janela.PegaClientesGeraMensalidade()) return;
  janela.exec();
  // Runs however the window was closed, so that new titles show up in the list.
  Pesquisar();
}

// Follows the same course as AbreMensalidade, but without a choice of customers before the window
// opens.
void TForm_cadastro_TituloReceber::AbreAnuidade() {
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Anuidade", true)) return;
  TForm_Cadastro_Anuidade_Titulo_Receber janela(this);
  janela.exec();
  Pesquisar();
}

}  // namespace qv::finance
