// The purchase-order printout read back with pdftotext, and its PDF mailed to a local SMTP sink.
#include "purchases/ImpressaoPedidoCompra.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <regex>

#include "core/net/Email.h"
#include "platform/report/ReportRenderer.h"
#include "purchases/ImpressaoNotaEntrada.h"
#include "standins/Fakes.h"

#include "purchases/tests/NotaEntradaTeste.h"

namespace qv::compras {
namespace {

using namespace qv::compras::teste;

class ImpressaoPedidoCompraTest : public NotaEntradaDbTest {
 protected:
  std::int64_t Pedido() {
    const auto e = std::to_string(empresa_);
    // Of the session's network, the one whose companies it reads.
    Owner(qvnettest::InsereRede(sessao_->IDRede()));
    Owner("INSERT INTO empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_ds_cnpj, emp_cd_rede) VALUES (" + e +
          ", 'COMPRADORA LTDA', 'COMPRADORA', '12.345.678/0001-90', " + std::to_string(sessao_->IDRede()) +
          ") ON CONFLICT DO NOTHING");
    const auto c = Owner("INSERT INTO pedido_compra (pdc_cd_empresa, pdc_cd_responsavel, pdc_cd_fornecedor, "
                         "pdc_cd_empresa_pedido, pdc_dt_emissao, pdc_dt_entrega, pdc_vl_total, pdc_fl_status, "
                         "pdc_tx_observacao) VALUES (" + e + ", " + std::to_string(fornecedor_) + ", " +
                         std::to_string(fornecedor_) + ", " + e +
                         ", '2026-12-18', '2026-12-28', 25, 'A', 'ENTREGAR PELA MANHA') RETURNING pdc_cd_pedido_compra");
    Owner("INSERT INTO pedido_compra_item (pci_cd_pedido_compra, pci_cd_ordem, pci_cd_produto, pci_vl_unitario, "
          "pci_qt_quantidade, pci_vl_total) VALUES (" + c + ", 1, " + std::to_string(a_) + ", 10.5, 2, 21), (" + c +
          ", 2, " + std::to_string(b_) + ", 1.333, 3, 4)");
    return std::stoll(c);
  }
};

std::string TextoPdfPedido(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  if (!p.waitForFinished(20000)) return {};
  return p.readAllStandardOutput().toStdString();
}

TEST_F(ImpressaoPedidoCompraTest, ThePrintoutShowsBuyerSupplierOrderAndProducts) {
  const auto codigo = Pedido();
  const auto r = RelatorioPedidoCompra(codigo);
  ASSERT_FALSE(r.Vazio());
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("pedido.pdf").toStdString();
  SalvaPdf(r, pdf);
  const std::string t = TextoPdfPedido(pdf);
  for (const char* s : {"Pedido de Compra", "Dados Comprador", "COMPRADORA LTDA", "Dados Fornecedor", "FORNECEDOR NE",
                        "Dados Pedido Compra", "Relação de Produtos", "ARROZ", "FEIJAO", "R$ 25,00", "ENTREGAR PELA MANHA",
                        "Suprimentos", "Gerência", "Pedido de Compra Emitido em"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  EXPECT_TRUE(RelatorioPedidoCompra(codigo + 100000000).Vazio());
#ifdef QV_PURCHASES_ARTEFACTS
  QDir().mkpath(QV_PURCHASES_ARTEFACTS);
  report::RenderImages(r.Montado(), 96).front().save(QString(QV_PURCHASES_ARTEFACTS) + "/pedido_compra_impressao.png");
#endif
}

// The words pdftotext finds on a PDF's first page with their boxes (points from the page's top), read from
// its -bbox-layout XHTML: a caption drawn white on the teal band is a word like any other there.
struct Palavra {
  std::string texto;
  double topo, base;
};
std::vector<Palavra> PalavrasDaPrimeiraPagina(const std::string& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox-layout", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"});
  if (!p.waitForFinished(20000)) return {};
  const std::string xhtml = p.readAllStandardOutput().toStdString();
  static const std::regex palavra(R"re(<word xMin="[-0-9.]+" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<Palavra> r;
  for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), palavra); it != std::sregex_iterator(); ++it)
    r.push_back({(*it)[3].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  return r;
}

// The item list's column captions stand right above its first row, under the order's blocks, and nowhere
// above the blocks: read by position from the PDF, the captions white on their teal band.
TEST_F(ImpressaoPedidoCompraTest, TheItemCaptionsStandRightAboveTheFirstItemRow) {
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("pedido.pdf").toStdString();
  SalvaPdf(RelatorioPedidoCompra(Pedido()), pdf);
  const auto palavras = PalavrasDaPrimeiraPagina(pdf);
  ASSERT_FALSE(palavras.empty());
  const auto primeira = [&palavras](const std::string& texto, const std::string& seguinte = {}) -> const Palavra* {
    for (std::size_t i = 0; i < palavras.size(); ++i)
      if (palavras[i].texto == texto && (seguinte.empty() || (i + 1 < palavras.size() && palavras[i + 1].texto == seguinte)))
        return &palavras[i];
    return nullptr;
  };
  const Palavra* comprador = primeira("Dados", "Comprador");
  const Palavra* pedido = primeira("Dados", "Pedido");
  const Palavra* arroz = primeira("ARROZ");
  ASSERT_TRUE(comprador && pedido && arroz);
  // The detail row is 4.5 mm (12.8 pt) tall: the captions' band ends less than a row above the first item.
  for (const char* legenda : {"Item", "Código", "Descrição", "Cód", "Prod.", "Forn.", "Unidade", "Vl", "Unitário",
                              "Quant.", "Valor", "Total"}) {
    bool logoAcima = false;
    for (const auto& p : palavras) {
      if (p.texto != legenda) continue;
      EXPECT_GT(p.topo, comprador->base) << legenda << " printed above the blocks, at " << p.topo;
      if (p.topo > pedido->base && p.base <= arroz->topo && arroz->topo - p.base < 12.8) logoAcima = true;
    }
    EXPECT_TRUE(logoAcima) << legenda << " not right above the first item row (at " << arroz->topo << ")";
  }
}

// The unit each item is bought in, whole: the product's unit of purchase, and its unit of sale where it
// has none (the order's item records no unit). Units of five and six letters printed cut to two.
TEST_F(ImpressaoPedidoCompraTest, EachItemPrintsItsUnitWhole) {
  // Codes of the test's own, past the seeded units' (the table's sequence lags behind them).
  Owner("INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade, uni_ds_descricao) VALUES "
        "(91701, 'FARDO', 'FARDO'), (91702, 'PACOTE', 'PACOTE') ON CONFLICT (uni_cd_unidade) DO NOTHING");
  Owner("UPDATE produto SET pro_cd_unidademedidaentrada = 91701, pro_cd_unidademedidasaida = 91702 "
        "WHERE pro_cd_produto = " + std::to_string(a_));
  Owner("UPDATE produto SET pro_cd_unidademedidaentrada = NULL, pro_cd_unidademedidasaida = 91702 "
        "WHERE pro_cd_produto = " + std::to_string(b_));
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("pedido.pdf").toStdString();
  SalvaPdf(RelatorioPedidoCompra(Pedido()), pdf);
  const std::string t = TextoPdfPedido(pdf);
  for (const char* linha : {R"(ARROZ\s+FARDO\s)", R"(FEIJAO\s+PACOTE\s)"})
    EXPECT_TRUE(std::regex_search(t, std::regex(linha))) << linha << "\n" << t;
}

TEST_F(ImpressaoPedidoCompraTest, TheOrderIsMailedWithItsPdf) {
  const auto codigo = Pedido();
  QTemporaryDir dir;
  qvfakes::FakeSmtp smtp(dir.filePath("caixa").toStdString());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "compras@empresa.test";
    return c;
  });
  EXPECT_TRUE(EnviaPedidoCompraPorEmail(codigo, "fornecedor@empresa.test", dir.path().toStdString()));
  ASSERT_EQ(smtp.messages().size(), 1u);
  QFile f(QString::fromStdString(smtp.messages()[0]));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::string eml = f.readAll().toStdString();
  for (const char* parte : {"RCPT TO:<fornecedor@empresa.test>", "Ped.Compra.1-FORNECEDOR NE.pdf",
                            "Segue em Anexo o pedido de compra de N=C3=BAmero: 1"})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  try {
    EnviaPedidoCompraPorEmail(codigo + 100000000, "x@empresa.test", dir.path().toStdString());
    ADD_FAILURE() << "an order without rows is mailed";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Dados Insuficientes!");
  }
  smtp.stop();
  qv::core::SetContaEmailEmpresa({});
}

}  // namespace
}  // namespace qv::compras
