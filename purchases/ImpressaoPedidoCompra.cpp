/*
 * Lays out a purchase order for printing and mails it to the supplier as a PDF. The builder
 * follows the same path as the inbound invoice: query, house frame, item columns, group header
 * with stacked blocks, captions copied above the items, and rows under upper-case names. It adds a
 * closing band with notes, a declaration and signature lines. The mailing function builds the
 * report anew, refuses an empty one, saves it and attaches the file.
 */
#include "purchases/ImpressaoPedidoCompra.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/net/Email.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "purchases/ImpressaoBlocos.h"
#include "purchases/ImpressaoNotaEntrada.h"
#include "purchases/PedidoCompra.h"
#include "reports/Consulta.h"
#include "reports/framework/RelatorioPadrao.h"

namespace qv::compras {

using report::Align;

namespace {

constexpr const char* kMoedaPedido = "$#,0.00;-$#,0.00";
constexpr double kLinhaPedido = 15;

}  // namespace

qv::reports::TRelatorio RelatorioPedidoCompra(std::int64_t codigo) {
  qv::data::DataSet cds;
  qv::reports::TConsulta c;
  // The filter has to be set before the query on the next line, which it narrows to the one order.
  c.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual, codigo);
  c.ImpressaoPedidoCompra(cds);
  qv::reports::TRelatorio r;
  r.def = qv::reports::ppRelatorio("Pedido de Compra", {true});
  const double w = r.def.frame.ContentWidth();
  // The unit price has two fixed decimals and two optional ones, so 1.5 shows as 1.50 while 1.2345
  // keeps all four; the line total always shows two.
  qv::reports::Colunas(r.def, {{"Item", "ORDEMITEM", 0.6, "", Align::Right},
                               {"Código", "CODIGOPRODUTO", 0.9, "", Align::Right},
                               {"Descrição", "NOMEPRODUTO", 3.6},
                               {"Cód Prod. Forn.", "CODPRODFORNECEDOR", 1.3},
                               {"Unidade", "UNIDADEPRODUTO", 0.8},
                               {"Vl Unitário", "UNITARIO", 1.2, "$#,0.00##;-$#,0.00##", Align::Right},
                               {"Quant.", "QUANTIDADE", 1, "#,0.00;-#,0.00", Align::Right},
                               {"Valor Total", "TOTALITEM", 1.2, kMoedaPedido, Align::Right}});
  qv::reports::AlteraCorShape(r.def);
  report::Group g;
  g.field = "NUMEROPEDIDOCOMPRA";
  g.header.name = "ppGroupHeaderPedido";
  g.header.kind = report::BandKind::Detail;
  r.def.groups.push_back(std::move(g));
  // Taken from the stored group, since g was moved from and its own header is no longer the one
  // that prints.
  auto& cab = r.def.groups.back().header;
  double y = impressao::Bloco(cab, 2, "Dados Comprador",
                              {{"Empresa:", "RAZAOEMPRESA"}, {"Telefone:", "TELEFONEEMPRESA"},
                               {"Endereço:", "ENDERECOEMPRESA"}, {"Bairro:", "BAIRROEMPRESA"}, {"CEP:", "CEPEMPRESA"},
                               {"Cidade:", "CIDADEEMPRESA"}, {"UF:", "UFEMPRESA"}, {"CNPJ:", "CNPJEMPRESA"},
                               {"IE:", "IEEMPRESA"}},
                              w, 3);
  y = impressao::Bloco(cab, y, "Dados Fornecedor",
                       {{"Fornecedor:", "RAZAOFORNECEDOR"}, {"CPF/CNPJ:", "CPFCNPJ"}, {"IE:", "IEFORNECEDOR"},
                        {"Telefone:", "TELFORNECEDOR"}, {"Endereço:", "ENDERECOFORNECEDOR"},
                        {"Bairro:", "BAIRROFORNECEDOR"}, {"CEP:", "CEPFORNECEDOR"}, {"Cidade:", "CIDADEFORNECEDOR"},
                        {"UF:", "UFFORNECEDOR"}, {"Vendedor:", "VENDEDORFORNECEDOR"}},
                       w, 3);
  // Field order matters here: at three per row, the start and end of the consumption period are
  // the fifth and sixth fields and share the second row, the "a" joining them. A field inserted
  // before them would split the pair over two rows.
  y = impressao::Bloco(cab, y, "Dados Pedido Compra",
                       {{"Número:", "NUMEROPEDIDOCOMPRA"}, {"Solicitação:", "DATAEMISSAO"}, {"Entrega:", "DATAENTREGA"},
                        {"Vencimento:", "DATAVENCIMENTO"}, {"Per. Consumo:", "CONSUMOINICIO"}, {"a", "CONSUMOFIM"},
                        {"Prazo Pagamento:", "PRAZOPAG"}, {"Forma Pagamento:", "FORMAPAG"},
                        {"Responsável:", "RESPONSAVEL"}, {"Centro Custo:", "CENTROCUSTO"},
                        {"Valor Total:", "VALORTOTAL", kMoedaPedido}},
                       w, 3);
  cab.Label("lblRelacaoProdutos", 0, y, w, kLinhaPedido, "Relação de Produtos", {"Arial", 9, true});
  // The three blocks end at 66, 145 and 224, so the captions start at 224 + 15 + 2 = 241 and the
  // band's height is that plus the caption band's.
  cab.height = impressao::LegendasSobreOsItens(r.def, cab, y + kLinhaPedido + 2);

  report::Band fim;
  fim.name = "ppSummaryPedido";
  fim.kind = report::BandKind::Summary;
  // f is the running y of the closing band. The notes start at 8 and take two rows, the
  // declaration stands at 44 and 59, the issue time at 78 and the signature lines at 123.
  double f = 8;
  fim.Label("lblObservacao", 0, f, 90, kLinhaPedido, "Observação:", {"Arial", 8, true});
  auto& obs = fim.Label("dbObservacao", 90, f, w - 90, kLinhaPedido * 2, "");
  obs.field = "OBSERVACAO";
  f += kLinhaPedido * 2 + 6;
  fim.Label("lblReconheco1", 0, f, w, kLinhaPedido, "Reconheço que os itens acima, bem como");
  f += kLinhaPedido;
  fim.Label("lblReconheco2", 0, f, w, kLinhaPedido, "respectivos valores, estão corretos.");
  f += kLinhaPedido + 4;
  // The time is that of building the report, not a date stored with the order, so each printing or
  // mailing shows its own.
  fim.Label("lblEmitido", 0, f, w, kLinhaPedido,
            "Pedido de Compra Emitido em: " + qv::data::DateTime::Agora().ToString());
  f += kLinhaPedido * 3;
  const double terco = w / 3;
  // Each signature is centred in a third of the width with 10 free on both sides: with w = 600 the
  // lines start at 10, 210 and 410 and are 180 wide. The index keeps the element names distinct.
  for (const auto& [i, nome] : {std::pair{0, "Suprimentos"}, std::pair{1, "Gerência"}, std::pair{2, "Observação"}}) {
    fim.Label(std::string("lblLinha") + std::to_string(i), terco * i + 10, f, terco - 20, kLinhaPedido,
              "______________________________", {}, Align::Center);
    fim.Label(std::string("lblAssina") + std::to_string(i), terco * i + 10, f + kLinhaPedido, terco - 20,
              kLinhaPedido, nome, {"Arial", 8, true}, Align::Center);
  }
  // Covers the signature line and the name under it, plus a margin of 4: 123 + 30 + 4 = 157.
  fim.height = f + kLinhaPedido * 2 + 4;
  // Replaces any summary the frame already had, unlike the complete invoice, which keeps it.
  r.def.summary = std::move(fim);
  r.linhas = impressao::Linhas(cds);
  r.empresa = qv::reports::LinhaEmpresa();
  return r;
}

bool EnviaPedidoCompraPorEmail(std::int64_t codigo, const std::string& destino, const std::string& pasta) {
  const auto r = RelatorioPedidoCompra(codigo);
  // Stops before row 0 is read for the number and the supplier, and before any file is written.
  if (r.Vazio()) throw qv::core::AppError("Dados Insuficientes!");
  const auto numero = static_cast<std::int64_t>(r.linhas->At(0, "NUMEROPEDIDOCOMPRA").number);
  const std::string fornecedor = r.linhas->At(0, "RAZAOFORNECEDOR").text;
  const std::string arquivo = pasta + "/" + pedidoscompra::NomeArquivoPdf(numero, fornecedor);
  // The file must exist before sending, as the message carries only its path.
  SalvaPdf(r, arquivo);
  qv::core::TEmailDocumentos email;
  email.email = destino;
  email.Subject = "Pedido de Compra para: " + fornecedor;
  email.arquivos = {arquivo};
  email.msg = qv::core::TEmailDocumentos::GetLayoutPadraoEmail(
      "Prezado(a) Fornecedor",
      {"<b>Segue em Anexo o pedido de compra de Número: " + std::to_string(numero) + "</b><br>"}, {" "});
  return email.EnviaEmail();
}

}  // namespace qv::compras
