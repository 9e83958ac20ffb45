// What leaves the order window besides billing, on the "db" fixture: the printouts written to PDF and
// read back with pdftotext, the order's XML without fiscal value against a golden file, the progress
// status and shipping dialogs, and the markup calculator.
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "sales/GeraPedidoXml.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/StatusEnvioPedido.h"
#include "sales/tests/JanelaVendaTeste.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;

// Asks pdftotext for the text on standard output, with -layout keeping the columns of the page. If
// the program cannot be started, the result is an empty string.
std::string Texto(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

// Clicks the button named `nome` of the modal dialog once it is up.
void ClicaNoDialogo(const char* nome, std::function<void(QWidget*)> antes = {}) {
  // Must be called before the dialog is opened. Opening a modal dialog blocks the test, so the
  // zero timer is queued first and fires inside the dialog's own event loop. The callback is
  // captured by copy because this function has returned by then.
  QTimer::singleShot(0, [nome, antes] {
    auto* d = QApplication::activeModalWidget();
    // Inside the lambda an assertion leaves the lambda and not the test, but it prevents the null
    // pointer from being used.
    ASSERT_NE(d, nullptr);
    // Runs with the dialog open and before the click, which is where a test fills in or inspects
    // the fields.
    if (antes) antes(d);
    d->findChild<QPushButton*>(QString::fromLatin1(nome))->click();
  });
}

// Prepares a company, a seller, a client and two products in the database and drives the real
// order window on them. The printing hooks are replaced so that no viewer, file or folder dialog
// has to be answered by hand.
class SaidasPedidoTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // A skip or fatal failure in the base SetUp ends just that function, so it has to be tested
    // here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string e = std::to_string(empresa_);
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, "
          "emp_ds_inscricaoestadual, emp_ds_logradouro, emp_ds_numero, emp_ds_complementologradouro, emp_ds_bairro, "
          "emp_ds_cep, emp_cd_municipio, emp_ds_fone, emp_cd_rede) VALUES (" + e + ", 'PAPELARIA MODELO LTDA', "
          "'PAPELARIA MODELO', '11.222.333/0001-81', '123456789', 'RUA DO COMERCIO', '50', 'SALA 2', 'CENTRO', "
          "'01001-000', 3550308, '1133334444', " + std::to_string(sessao_->IDRede()) + ")");
    // The session's company row, as the login loads it.
    auto& emp = dao_->cdsEmpresa;
    // The data set is shared with the session, so its old rows and field definitions go before new
    // ones are declared.
    emp.Close();
    emp.ClearFieldDefs();
    // The same company as in the table above, held as text. The "0" for CODIGO is a filler,
    // replaced by the real key further down.
    const std::pair<const char*, const char*> campos[] = {
        {"CODIGO", "0"}, {"CNPJ", "11.222.333/0001-81"}, {"IE", "123456789"}, {"RAZAO", "PAPELARIA MODELO LTDA"},
        {"FANTASIA", "PAPELARIA MODELO"}, {"TELEFONE", "1133334444"}, {"CEP", "01001-000"},
        {"ENDERECO", "RUA DO COMERCIO"}, {"NUMERO", "50"}, {"COMPLEMENTO", "SALA 2"}, {"BAIRRO", "CENTRO"},
        {"CODMUNICIPIO", "3550308"}, {"CIDADE", "SAO PAULO"}, {"UF", "SP"}, {"TIPOIMPOSTO", "1"}};
    for (const auto& [campo, valor] : campos) emp.AddFieldDef(campo, qv::data::ftString, 60);
    emp.CreateDataSet();
    emp.Append();
    for (const auto& [campo, valor] : campos) emp.FieldByName(campo).SetAsString(valor);
    emp.FieldByName("CODIGO").SetAsString(e);
    emp.Post();
    // These auxiliary tables are not tied to a company, so the row may already exist; the upsert
    // makes the values the tests rely on certain either way.
    Owner("INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_sigla, uni_ds_descricao, uni_ds_unidade) "
          "VALUES (1, 'UN', 'UNIDADE', 'UN') ON CONFLICT (uni_cd_unidade) DO UPDATE SET uni_ds_unidade = 'UN'");
    Owner("INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_tx_descricao) VALUES (4820, '48201000', "
          "'CADERNOS') ON CONFLICT (ncm_cd_ncm) DO UPDATE SET ncm_ds_ncm = EXCLUDED.ncm_ds_ncm");
    // Offsets from base_ keep the external codes of people and products apart.
    vendedor_ = Pessoa("JOAO VENDEDOR", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("ANA", base_ + 2, "pes_fl_cliente");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_ds_cep, end_cd_municipio, end_cd_pais, end_fl_endereco_principal) VALUES (" + cliente_ +
          ", 'RUA DAS FLORES', 100, 'JARDIM', 'SP', '13.560-120', 3550308, 1058, true)");
    // The result may be empty if this code is not in the table; the product is then stored with
    // NULL.
    const std::string cfop = Owner("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '5.102'");
    // The barcode is inserted as a piece of SQL, so the caller passes either NULL or a literal
    // with its own quotes. Both products get the list price of 3.333.
    auto produto = [&](const char* nome, std::int64_t codigo, const char* barras) {
      return Owner(std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, "
                               "pro_cd_rede, pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, "
                               "pro_ds_codigobarras, pro_cd_ncm, pro_cd_unidademedidasaida, pro_cd_cfopsaida, "
                               "pro_ds_localarmazenagem) VALUES ('") + nome + "', " + std::to_string(codigo) +
                   ", 3.333, 1, " + std::to_string(sessao_->IDRede()) + ", 'S', 0, 'N', " + barras + ", 4820, 1, " +
                   (cfop.empty() ? "NULL" : cfop) + ", 'PRATELEIRA A') RETURNING pro_cd_produto");
    };
    caderno_ = std::stoll(produto("CADERNO", base_ + 3, "NULL"));
    caneta_ = std::stoll(produto("CANETA", base_ + 4, "'7891234567895'"));
  }
  void TearDown() override {
    // The window goes first, while the session and the database set up by the base class still
    // exist.
    janela_.reset();
    // The hooks are global and may capture local variables of a finished test, so the earlier ones
    // are put back.
    SaidaImpressaoPedido() = saidaAnterior_;
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // keep the base class from cleaning up.
    std::filesystem::remove_all(pasta_, ec);
    JanelaVendaTeste::TearDown();
  }
  QWidget* Janela() const override { return janela_.get(); }

  // An order of the client dated `data`: 3 × 3.333 of the notebook and 2 × 5.00 of the pen.
  std::int64_t Pedido(int numero, const char* financeiro = "N", const char* data = "current_date",
                      const char* status = "N") {
    // The date is pasted in as SQL: current_date goes bare, a fixed day needs its own quotes. The
    // header holds 20.00 gross, 0.50 discount, 19.50 net and 7.00 freight, with progress status 1.
    const auto k = Owner("INSERT INTO pedido (ped_cd_pedido, ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, "
                         "ped_dt_emissao, ped_dt_entrega, ped_tm_venda, ped_cd_vendedor, ped_cd_operador, ped_fl_status, "
                         "ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_desconto, ped_vl_valorliquido, "
                         "ped_vl_frete, ped_cd_tipopedido, ped_cd_status_andamento, ped_tx_observacao) VALUES "
                         "(nextval('pedido_ped_cd_pedido_seq'), " + std::to_string(empresa_) + ", " +
                         std::to_string(numero) + ", " + cliente_ + ", " + data + ", " + data + ", '10:30:00', " +
                         vendedor_ + ", 1, '" + status + "', '" + financeiro +
                         "', 20.00, 0.50, 19.50, 7.00, 0, 1, 'ENTREGAR PELA MANHA') RETURNING ped_cd_pedido");
    auto item = [&](int ordem, std::int64_t produto, const char* q, const char* vu, const char* liquido) {
      Owner("INSERT INTO pedido_item (pei_cd_pedidoitem, pei_cd_pedido, pei_cd_ordem, pei_cd_produto, "
            "pei_vl_quantidade, pei_vl_valorunitario, pei_vl_valorliquido, pei_vl_custounitario, pei_vl_custototal, "
            "pei_fl_cancelado, pei_fl_alteraestoque, pei_vl_desconto) VALUES (nextval('pedido_item_pei_cd_pedidoitem_seq'), " +
            k + ", " + std::to_string(ordem) + ", " + std::to_string(produto) + ", " + q + ", " + vu + ", " + liquido +
            ", 1, 1, 'N', 'S', 0)");
    };
    // 3 x 3.333 is 9.999; the stored net is the rounded 10.00.
    item(1, caderno_, "3", "3.333", "10.00");
    item(2, caneta_, "2", "5.00", "10.00");
    return std::stoll(k);
  }

  void Configura(const char* pedido) {
    // The upsert replaces the whole text, so a setting given in an earlier call is gone after the
    // next one.
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_pedido) VALUES (" + std::to_string(empresa_) +
          ", '" + pedido + "') ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_pedido = EXCLUDED.emc_tx_pedido");
  }

  // The window on the order; the print goes to a PDF in the test's folder, and the PDF question is
  // answered `pdf`.
  TForm_Cadastro_Pedido& Abre(std::int64_t pedido) {
    janela_ = std::make_unique<TForm_Cadastro_Pedido>();
    janela_->show();
    QApplication::processEvents();
    janela_->Pesquisar();
    // The located row is the one that printing, XML and dialogs then work on.
    EXPECT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(pedido)}));
    return *janela_;
  }
  std::string Imprime(int copias, bool paisagem) {
    // Every print gets a new file name, so a refused print cannot be mistaken for the output of
    // the one before.
    const auto pdf = pasta_ / ("impressao-" + std::to_string(++impressoes_) + ".pdf");
    // The path is captured by value because the hook stays installed after this function returns.
    SaidaImpressaoPedido().mostra = [pdf](const std::vector<const report::Report*>& r, const std::string&) {
      report::RenderPdf(r, pdf.string());
      // The last copy's first page, for a person to look at.
      const auto paginas = report::RenderImages(*r.back(), 72);
      if (!paginas.empty())
        paginas.front().save(QStringLiteral(QV_SALES_ARTEFACTS "/") + QString::fromStdString(r.back()->title) +
                             QStringLiteral(".png"));
    };
    // Declines the offer to save a PDF; the text is read from the file written by the hook.
    ui_->answer(false);
    ImprimePedido(*janela_, copias, paisagem);
    // An empty string means that the print never reached the hook, which is how the tests
    // recognise a refusal.
    return std::filesystem::exists(pdf) ? Texto(pdf.string()) : std::string();
  }
  // All message boxes shown so far in the test, so back() is the most recent one.
  std::vector<std::string> Mensagens() {
    std::vector<std::string> r;
    for (const auto& b : ui_->boxes()) r.push_back(b.text.toStdString());
    return r;
  }

  // The process id separates the folders of test processes running side by side.
  std::filesystem::path pasta_ = std::filesystem::temp_directory_path() / ("qv-saidas-pedido-" + std::to_string(getpid()));
  // Copied when the fixture is constructed, before a test can replace a hook.
  TSaidaImpressaoPedido saidaAnterior_ = SaidaImpressaoPedido();
  std::unique_ptr<TForm_Cadastro_Pedido> janela_;
  std::int64_t caderno_ = 0, caneta_ = 0;
  int impressoes_ = 0;

  // Emptied first: process ids repeat within a run, and a print that wrote nothing would read the
  // PDF an earlier test of the same id left.
  void SetUpPasta() {
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
  }
};

TEST_F(SaidasPedidoTest, FiveLayoutsPrintTheOrderAndTheChosenOneBecomesAPdf) {
  SetUpPasta();
  // Setting 4 allows the full-page layouts, and "F" asks for the trade name in the heading.
  Configura(R"({"tipoimpressaopedido":4,"tiponomeempresa":"F"})");
  const auto k = Pedido(1520, "B");
  Abre(k);

  const auto paisagem = Imprime(0, true);
  EXPECT_NE(paisagem.find("PAPELARIA MODELO"), std::string::npos);
  EXPECT_EQ(paisagem.find("PAPELARIA MODELO LTDA"), std::string::npos) << "trade name asked";
  EXPECT_NE(paisagem.find("* Eu, ANA,"), std::string::npos) << paisagem;
  EXPECT_NE(paisagem.find("Declaro ter recebido todos os itens referentes ao pedido impresso nesse comprovante."),
            std::string::npos);
  EXPECT_NE(paisagem.find("Recebido"), std::string::npos);
  // "Recebido" is also part of "Não Recebido", so the check before this one would pass for either
  // state.
  EXPECT_EQ(paisagem.find("Não Recebido"), std::string::npos) << "B prints Recebido";
  EXPECT_NE(paisagem.find("CADERNO"), std::string::npos);
  EXPECT_NE(paisagem.find("PRATELEIRA A"), std::string::npos);
  EXPECT_NE(paisagem.find("ENTREGAR PELA MANHA"), std::string::npos);
  EXPECT_NE(paisagem.find("Transportador:"), std::string::npos);
  EXPECT_NE(paisagem.find("CNPJ/CPF:"), std::string::npos);

  const auto retrato = Imprime(0, false);
  EXPECT_NE(retrato.find("* Eu, ANA,"), std::string::npos);
  EXPECT_EQ(retrato.find("CNPJ/CPF:"), std::string::npos) << "portrait leaves the recipient's documents out";
  EXPECT_EQ(retrato.find("Transportador:"), std::string::npos);

  // A first argument of 1 asks for the two-copy sheet, 0 for a single copy.
  const auto dupla = Imprime(1, true);
  EXPECT_NE(dupla.find("VIA DO DESTINATÁRIO"), std::string::npos);
  EXPECT_EQ(dupla.find("* Eu, ANA,"), std::string::npos) << "no declaration on the two-copy sheets";
  const auto duplaRetrato = Imprime(1, false);
  EXPECT_NE(duplaRetrato.find("VIA DO DESTINATÁRIO"), std::string::npos);
  EXPECT_EQ(duplaRetrato.find("CNPJ/CPF:"), std::string::npos);

  // Compact: both single-copy buttons, and the PDF saved holds it.
  Configura(R"({"tipoimpressaopedido":5})");
  // Filled in by the hook below, so the test can read the very file that was saved.
  std::string salvo;
  SaidaImpressaoPedido().salvarComo = [&](const std::string& sugestao) {
    EXPECT_EQ(std::filesystem::path(sugestao).filename().string(), "Ped.1520-ANA.pdf");
    salvo = (pasta_ / "salvo.pdf").string();
    return salvo;
  };
  // Replaces the hook left by the last Imprime, which would still write to that print's file. Here
  // it just checks that a single report in the compact layout was chosen, although portrait was
  // asked for.
  SaidaImpressaoPedido().mostra = [](const std::vector<const report::Report*>& r, const std::string&) {
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->title, "pprImpressaoA5");
  };
  // Accepts the PDF this time, which leads to the salvarComo hook.
  ui_->answer(true);
  ImprimePedido(*janela_, 0, false);
  const auto compacto = Texto(salvo);
  EXPECT_NE(compacto.find("Valor Desc. Pedido:"), std::string::npos) << compacto;
  EXPECT_NE(compacto.find("Valor Acrésc. Pedido:"), std::string::npos);
  // The new configuration no longer has the name setting, so the heading falls back to the
  // corporate name.
  EXPECT_NE(compacto.find("PAPELARIA MODELO LTDA"), std::string::npos) << "corporate name by default";
  EXPECT_EQ(compacto.find("* Eu, ANA,"), std::string::npos);
}

TEST_F(SaidasPedidoTest, PrintRefusalsKeepTheirTexts) {
  SetUpPasta();
  Configura(R"({"tipoimpressaopedido":3})");
  const auto k = Pedido(31);
  // Both orders must exist before the window opens, as the test searches once and later moves
  // between the two rows.
  const auto cancelado = Pedido(32, "N", "current_date", "C");
  Abre(k);
  EXPECT_TRUE(Imprime(0, true).empty());
  EXPECT_EQ(Mensagens().back(), "Tipo de Impressão do pedido não configurado!");
  // Shows that the refusal above depends on the single-copy setting and not on the order.
  EXPECT_FALSE(Imprime(1, true).empty()) << "two copies do not read the setting";
  ASSERT_TRUE(janela_->cdsPesquisa.Locate("CODIGO", {Variant(cancelado)}));
  EXPECT_TRUE(Imprime(0, true).empty());
  EXPECT_EQ(Mensagens().back(), "Pedido já cancelado. Impressão não permitida");
  // The client's name becomes part of a file name: the leading dots are dropped, and slashes and
  // the colon turn into underscores.
  EXPECT_EQ(ArquivoPdfPedido(7, "../A/B:C"), "Ped.7-_A_B_C.pdf");
}

TEST_F(SaidasPedidoTest, OrderXmlMatchesTheGoldenFile) {
  // A fixed date, since the default current_date would change the XML from one day to the next.
  const auto k = Pedido(1520, "N", "'2026-12-01'");
  TGeraPedidoXml gerador;
  gerador.IdPedido = k;
  std::string xml;
  gerador.Gerar(xml);
  EXPECT_EQ(ArquivoXmlPedido(1520), "Pedido_1520.xml");
  // Product keys come from the server's sequence: the golden file names them by their place.
  for (const auto& [chave, nome] : {std::pair{caderno_, "P1"}, std::pair{caneta_, "P2"}}) {
    const std::string de = "<cProd>" + std::to_string(chave) + "</cProd>";
    // A missing key has to stop the test here; replacing at npos would throw.
    ASSERT_NE(xml.find(de), std::string::npos);
    xml.replace(xml.find(de), de.size(), std::string("<cProd>") + nome + "</cProd>");
  }
  const auto golden = std::filesystem::path(QV_SALES_DATA) / "Pedido_1520.xml";
  // With the variable set, the golden file is rewritten from the current output and the comparison
  // below then reads back what was just written. Such a run says nothing about whether the XML is
  // right.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(golden, std::ios::binary) << xml;
  EXPECT_EQ(xml, qv::text::LeArquivo(golden).value_or(""));
  // The notebook has no barcode, so this text takes its place.
  EXPECT_NE(xml.find("<cEAN>SEM GTIN</cEAN>"), std::string::npos);
  EXPECT_NE(xml.find("<vProd>10.00</vProd>"), std::string::npos) << "Arredonda(3 x 3.333)";
  // The address was stored as 13.560-120; the XML carries the digits alone.
  EXPECT_NE(xml.find("<CEP>13560120</CEP>"), std::string::npos);
}

TEST_F(SaidasPedidoTest, ReserveAndXmlWritesTheFileIntoTheChosenFolder) {
  SetUpPasta();
  const auto k = Pedido(1521);
  Abre(k);
  std::string inicial;
  SaidaImpressaoPedido().escolhePasta = [&](const std::string& i) {
    inicial = i;
    // Returned with a trailing slash, which reappears in the message checked below.
    return pasta_.string() + "/";
  };
  janela_->findChild<QAction*>(QStringLiteral("dxBarLargeButton16"))->trigger();
  EXPECT_TRUE(std::filesystem::exists(pasta_ / "Pedido_1521.xml")) << testing::PrintToString(Mensagens());
  EXPECT_EQ(Mensagens().back(), "Arquivo salvo em:" + pasta_.string() + "/");
  // The first run also marks the order to reserve stock, which changes what the same button asks
  // the second time.
  EXPECT_EQ(Valor("SELECT ped_fl_gerar_estoque_ao_salvar FROM pedido WHERE ped_cd_pedido = " + std::to_string(k)), "S");
  // Reserved now: Yes writes only the XML; the folder picker cancelled says so.
  std::filesystem::remove(pasta_ / "Pedido_1521.xml");
  // An empty path is how the hook reports a cancelled folder picker.
  SaidaImpressaoPedido().escolhePasta = [](const std::string&) { return std::string(); };
  ui_->answer(true);
  janela_->findChild<QAction*>(QStringLiteral("dxBarLargeButton16"))->trigger();
  EXPECT_EQ(Mensagens().back(), "Informe um caminho para salvar");
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "Pedido_1521.xml"));
}

TEST_F(SaidasPedidoTest, StatusAndShippingDialogsWriteOnlyOnAtualizar) {
  const auto k = Pedido(41);
  Abre(k);
  // Reads the database on every call, so it shows what was stored and not what the window
  // displays.
  auto status = [&] { return Valor("SELECT ped_cd_status_andamento FROM pedido WHERE ped_cd_pedido = " + std::to_string(k)); };
  // Status 1 opens with nothing chosen; "Atualizar" then writes the unchanged 1.
  ClicaNoDialogo("btnAtualizar", [](QWidget* d) {
    for (auto* rb : d->findChildren<QRadioButton*>()) EXPECT_FALSE(rb->isChecked());
  });
  janela_->findChild<QAction*>(QStringLiteral("blbStatusAndamento"))->trigger();
  EXPECT_EQ(status(), "1");
  // Queued before the action is triggered, because trigger returns only once the dialog has
  // closed.
  ClicaNoDialogo("btnAtualizar", [](QWidget* d) { d->findChild<QRadioButton*>(QStringLiteral("rbStatus7"))->click(); });
  janela_->findChild<QAction*>(QStringLiteral("blbStatusAndamento"))->trigger();
  EXPECT_EQ(status(), "7");
  EXPECT_EQ(janela_->cdsPesquisa.FieldByName("STATUSANDAMENTO").AsInteger(), 7) << "list refreshed on the order";
  // Chooses 8 and then cancels; the database must still hold 7.
  ClicaNoDialogo("btnCancelar", [](QWidget* d) { d->findChild<QRadioButton*>(QStringLiteral("rbStatus8"))->click(); });
  janela_->findChild<QAction*>(QStringLiteral("blbStatusAndamento"))->trigger();
  EXPECT_EQ(status(), "7");

  // Shipping: opens empty, writes code and date.
  ClicaNoDialogo("btnAtualizar", [](QWidget* d) {
    auto* codigo = d->findChild<QLineEdit*>(QStringLiteral("edtCodigoEnvio"));
    EXPECT_TRUE(codigo->text().isEmpty());
    codigo->setText(QStringLiteral("BR123456789"));
    // setText clears the modified mark and does not emit textEdited, so both are supplied by hand
    // to look like typing.
    codigo->setModified(true);
    emit codigo->textEdited(codigo->text());
    auto* data = d->findChild<QDateEdit*>(QStringLiteral("edtDataEnvio"));
    data->setDate(QDate(2026, 12, 17));
    // setDate alone does not signal the end of editing either.
    emit data->editingFinished();
  });
  janela_->findChild<QAction*>(QStringLiteral("blbDadosEnvio"))->trigger();
  EXPECT_EQ(Valor("SELECT ped_ds_codigo_envio || ' ' || ped_dt_envio FROM pedido WHERE ped_cd_pedido = " +
                  std::to_string(k)),
            "BR123456789 2026-12-17");
}

// Fills the three dialogs and stores a picture of each for a person to judge; what the test itself
// checks is that the pictures could be saved.
TEST_F(SaidasPedidoTest, DialogsLookRight) {
  TForm_Input_Status_Andamento_Pedido status;
  status.Carrega(1, 7);
  TForm_Input_Dados_Envio_Pedido envio;
  envio.cdsdados.Append();
  envio.cdsdados.FieldByName("CODIGOENVIO").SetValue(Variant("BR123456789"));
  TForm_Calculo_ValorViaMarkup markup;
  markup.cdsCalculo.Append();
  markup.cdsCalculo.FieldByName("MARKUP").SetValue(Variant(35.0));
  markup.cdsCalculo.FieldByName("CUSTO").SetValue(Variant(10.0));
  markup.cdsCalculo.Post();
  // Runs after Post, so the calculation sees the finished row and the picture shows a computed
  // price.
  markup.CalculaValorVenda();
  for (QDialog* d : std::initializer_list<QDialog*>{&status, &envio, &markup}) {
    d->show();
    QApplication::processEvents();
    // The file is named after the dialog's object name, so the three names must differ or one
    // picture would overwrite another.
    const QString caminho = QStringLiteral(QV_SALES_ARTEFACTS "/") + d->objectName() + QStringLiteral(".png");
    EXPECT_TRUE(d->grab().save(caminho));
  }
}

// The cost is brought to four decimals before the markup is applied: 7.3333 x 1.10 = 8.06663,
// hence 8.0666. Using 7.33333 directly would give 8.066663, which rounds to 8.0667.
TEST_F(SaidasPedidoTest, MarkupGivesThePriceFromFourDecimalValues) {
  struct Caso {
    double custo, markup, valor;
  } casos[] = {{10.00, 35, 13.50}, {7.33333, 0, 7.3333}, {7.33333, 10, 8.0666}};
  for (const auto& c : casos) {
    TForm_Calculo_ValorViaMarkup d;
    d.cdsCalculo.Append();
    d.cdsCalculo.FieldByName("MARKUP").SetValue(Variant(c.markup));
    d.cdsCalculo.FieldByName("CUSTO").SetValue(Variant(c.custo));
    // A value that no case expects, so a calculation that wrote nothing would be noticed.
    d.cdsCalculo.FieldByName("VALOR").SetValue(Variant(99.0));
    d.cdsCalculo.Post();
    d.CalculaValorVenda();
    // The tolerance is far below the 0.0001 step, so a difference in the fourth decimal fails the
    // test.
    EXPECT_NEAR(d.cdsCalculo.FieldByName("VALOR").AsFloat(), c.valor, 1e-9) << c.custo << " " << c.markup;
  }
}

}  // namespace
}  // namespace qv::vendas
