// A billed service order's products become a new NF-e, built with no window: the order's tax choices
// per product, the item CFOPs of another state, the discounts shared in cents and the order's payments.
#include "sales/nfe/NFeOrdemServico.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "sales/nfe/CamposOrdemServico.h"
#include "sales/CalculoOrdemServico.h"
#include "sales/nfe/NFePedido.h"
#include "sales/OrigensNFeVendas.h"

namespace qv::vendas {

namespace {

using qv::core::AppError;
using qv::core::TListaObjetos;
using qv::data::Currency;
using qv::data::Variant;

using campos_os::Inteiro;
using campos_os::Moeda;
using campos_os::Texto;

// The order was received before its NF-e: the note is paid as the order was, its total taken from the
// order's payment forms in their order (the services, which the NF-e leaves out, take the rest).
void PagamentosDaOrdem(std::int64_t ordem, qv::nfe::TDadosNFe& nfe) {
  // Reads TOTALNOTA as the amount to cover, so it must run after the builder has concluded the
  // totals. With a note of 100.00 and order payments of 60.00 and 80.00, the note gets 60.00 and
  // 40.00; a third payment would be left out.
  qv::data::DataSet pagamentos;
  qv::core::TClasseBase leitor("TOrdemServicoPagamento");
  leitor.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, Variant(ordem), {}, true);
  leitor.CriaCamposCDS(pagamentos, true);
  leitor.BDToClientDataset(pagamentos);
  // An order without payment rows leaves the note's payment lines as the builder left them, since
  // the table is emptied only further down.
  if (!pagamentos.Active() || pagamentos.IsEmpty()) return;
  std::vector<std::pair<int, std::pair<std::string, Currency>>> formas;
  for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
    formas.push_back({qv::text::Estreito<int>(pagamentos.FieldByName("ORDEM").AsInteger(), "ORDEM"),
                      {std::string(qv::text::Apara(pagamentos.FieldByName("TIPOPAGAMENTO").AsString())),
                       pagamentos.FieldByName("VALORPAGO").AsCurrency()}});
  // The stable sort keeps payments with the same ORDEM in the order they were read, so the cut
  // made by the remaining total falls on the same line each time for the same reading.
  std::stable_sort(formas.begin(), formas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Currency resto = qv::nfe::ValorCampo(nfe.cdsDados, "TOTALNOTA");
  auto& f = nfe.cdsFormaPagamento;
  f.EmptyDataSet();
  for (const auto& [ordemForma, forma] : formas) {
    if (resto <= 0) break;
    const Currency valor = forma.second < resto ? forma.second : resto;
    // A zero or negative payment is skipped without touching the remainder, so it neither makes a
    // line nor raises what the later ones may take.
    if (valor <= 0) continue;
    f.Append();
    f.FieldByName("TIPOPAGAMENTO").SetValue(Variant(forma.first));
    f.FieldByName("VALOR").SetValue(Variant(valor));
    f.Post();
    resto -= valor;
  }
}

}  // namespace

// The result runs parallel to the lines: position n is the discount of linhas[n]. The list must
// therefore already be in its final order, and must not be sorted again between this call and the
// use of the values.
std::vector<Currency> DescontosDasLinhas(const TListaObjetos& linhas) {
  std::vector<Currency> d;
  for (const auto& l : linhas) d.push_back(Moeda(*l, "DESCONTO") + Moeda(*l, "DESCONTOOS"));
  return DescontosEmCentavos(d);
}

// Runs before the discounts are worked out and the items written, because both go by position in
// this list.
void PorOrdem(TListaObjetos& linhas) {
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const auto& a, const auto& b) { return Inteiro(*a, "ORDEMITEM") < Inteiro(*b, "ORDEMITEM"); });
}

// The refusals are raised before the builder exists, so a refused order leaves nfe untouched.
// After that the steps depend on each other: the recipient gives the destination, the destination
// gives the item CFOPs, the closed items give the totals, and the totals limit the payments.
bool MontaNFeOrdemServico(std::int64_t codigo, qv::nfe::TNFeEmMontagem& nfe, const std::function<void()>& aoComecar,
                          qv::nfe::TRespostasMontagem& respostas) {
  using qv::nfe::GravaCampo;
  using qv::nfe::InteiroCampo;
  using qv::nfe::TextoCampo;
  // The refusals look at the order as stored now (its header), not at the row the list read earlier.
  auto o = std::make_unique<qv::core::TClasseBase>("TOrdemServico");
  // The key is tested first, so a zero or negative one is refused without a read.
  if (codigo <= 0 || !o->Read(std::to_string(codigo))) throw AppError("Atenção", "Informe ordem serviço para continuar!");
  if (qv::text::Maiusculas(Texto(*o, "STATUSFINANCEIRO")) != "R")
    throw AppError("Atenção", "Ordem de serviço não foi faturada. Não é possível gerar NF-e.");
  if (Inteiro(*o, "CODNFEGERADA") > 0) throw AppError("Atenção", "Ordem de serviço já possui NF-e!");
  qv::core::TClasseBase leitor("TOrdemServicoProdutoImportacao");
  leitor.SetFiltro("CODIGOORDEMSERVICO", qv::core::tcIgual, Variant(codigo), {}, true);
  TListaObjetos linhas;
  leitor.BDToList(linhas);
  if (linhas.empty()) throw AppError("Atenção", "Ordem de serviço sem produtos para gerar NF-e!");
  PorOrdem(linhas);

  const auto regras = LeRegrasNFeVenda();
  std::optional<qv::nfe::TConstrutorNFe> construtor;
  construtor.emplace(OrigemNFeOrdemServico(),
                     "Montando produtos da ordem de serviço na NF-e, Aguarde...", nfe, respostas);
  // When the builder does not open, aoComecar has not run and nothing of the order has been
  // written.
  if (!construtor->Aberta()) return false;
  if (aoComecar) aoComecar();
  auto& b = *construtor;
  auto& d = nfe.cdsDados;
  b.Origem(codigo);
  const std::int64_t cliente = Inteiro(*o, "CODIGOEXTERNO");
  GravaCampo(d, "CODIGOEXTERNO", Variant(cliente));
  if (!b.Destinatario(cliente)) return false;

  // Without the company's state the operation is treated as internal, and the items keep their own
  // outgoing CFOP.
  const auto destino = regras.ufEmpresa.empty() ? qv::nfe::calc::Destino::Interna
                                               : qv::nfe::calc::DestinoDaOperacao(regras.ufEmpresa, nfe.destinatario.UF);
  // The item CFOP list whole, whatever the recipient filter shows of it: a CFOP kept for another
  // state is still found with its text and stock flags.
  auto& cfops = nfe.cdsComboCFOPItens;
  // The destructor puts the filter back on each way out, an exception in the item loop included. A
  // plain call at the end would leave the list unfiltered after a failure.
  struct Filtro {
    qv::data::DataSet& lista;
    bool filtrada;
    ~Filtro() { lista.SetFiltered(filtrada); }
  } filtro{cfops, cfops.Filtered()};
  cfops.SetFiltered(false);
  std::int64_t local = InteiroCampo(d, "LOCALESTOQUE");
  auto& locais = nfe.cdsLocalEstoque;
  // The header's stock place is kept when the list has it; otherwise the principal one replaces
  // it. If neither is found, or the list is not open, the header's value goes to the items
  // unchanged.
  if (locais.Active() && !locais.Locate("CODIGO", {Variant(local)}) && locais.Locate("PRINCIPAL", {Variant("S")}))
    local = InteiroCampo(locais, "CODIGO");
  const auto descontos = DescontosDasLinhas(linhas);
  auto& itens = nfe.cdsItens;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = *linhas[n];
    const auto campo = [&l](const char* c) { return l.GetCampo(c); };
    b.NovoItem();
    for (const char* c : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"}) GravaCampo(itens, c, campo(c));
    std::int64_t cfop = Inteiro(l, "CODCFOPSAIDA");
    GravaCampo(itens, "ALIQUOTAICMS", Variant(Moeda(l, "ALIQUOTAICMS")));
    qv::nfe::calc::ItemDeVenda venda;
    venda.reducaoZerada = Texto(l, "PERREDUCAOZERADA") == "S";
    venda.cst = qv::text::Estreito<int>(Inteiro(l, "CODCSTSAIDA"), "CODCSTSAIDA");
    venda.csosn = qv::text::Estreito<int>(Inteiro(l, "CODCSOSN"), "CODCSOSN");
    venda.mva = Moeda(l, "MVA");
    // The order's CST, CSOSN and MVA are only the input here; the item gets the values this choice
    // returns.
    const auto trib = qv::nfe::calc::TributacaoItemDeOrdemServico(venda);
    if (venda.reducaoZerada) {
      // Both reduction flags are the product's "S".
      const Currency reducao = Moeda(l, "PERCENTUALREDBC");
      GravaCampo(itens, "PERCENTUALREDBC", Variant(reducao));
      GravaCampo(itens, "PERCENTUALREDBCST", Variant(reducao));
      GravaCampo(itens, "PERREDUCAOZERADA", Variant("S"));
      GravaCampo(itens, "PERREDUCAOSTZERADA", Variant("S"));
    }
    GravaCampo(itens, "CODCST", Variant(trib.cst));
    GravaCampo(itens, "CODCSOSN", Variant(trib.csosn));
    GravaCampo(itens, "MVA", Variant(trib.mva));
    if (const std::string outro = qv::nfe::calc::CfopDoDestino(Texto(l, "CFOPSAIDA"), destino);
        destino != qv::nfe::calc::Destino::Interna && !outro.empty()) {
      // 5.102 -> 6.102 or 7.102, when the note's list has it; otherwise the product's own CFOP stays.
      if (cfops.Locate("CFOP", {Variant(outro)})) cfop = InteiroCampo(cfops, "CODIGO");
    }
    GravaCampo(itens, "CODCFOP", Variant(cfop));
    // The flags belong to the final CFOP, so this lookup comes after the change of destination. A
    // CFOP that is 0 or not in the list gives "S" for both.
    if (cfop > 0 && cfops.Locate("CODIGO", {Variant(cfop)})) {
      GravaCampo(itens, "MOVIMENTAESTOQUE", Variant(TextoCampo(cfops, "MOVIMENTAESTOQUE")));
      GravaCampo(itens, "ALTERAESTOQUE", Variant(TextoCampo(cfops, "ALTERAESTOQUE")));
    } else {
      GravaCampo(itens, "MOVIMENTAESTOQUE", Variant("S"));
      GravaCampo(itens, "ALTERAESTOQUE", Variant("S"));
    }
    GravaCampo(itens, "MODBCST", Variant(4));
    GravaCampo(itens, "LOCALESTOQUE", Variant(local));
    const Currency quantidade = Moeda(l, "QUANTIDADE");
    GravaUnidadeTributadaECusto(itens, l, quantidade);
    GravaCampo(itens, "CODUNIDADE", campo("CODUNIDADESAIDA"));
    GravaCampo(itens, "CODCSTORIGEM", campo("CODORIGEMCSTSAIDA"));
    GravaCampo(itens, "CODCSTPIS", campo("CODCSTPISSAIDA"));
    GravaCampo(itens, "CODCSTCOFINS", campo("CODCSTCOFINSSAIDA"));
    GravaCampo(itens, "ALIQUOTACOFINS", Variant(regras.aliquotaCofins));
    GravaCampo(itens, "ALIQUOTAPIS", Variant(regras.aliquotaPis));
    for (const char* c : {"IMPOSTOFEDERAL", "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL"})
      GravaCampo(itens, c, Variant(Moeda(l, c)));
    GravaCampo(itens, "INDICADORTOTAL", Variant(1));
    GravaCampo(itens, "QUANTIDADE", Variant(quantidade));
    // With the setting on, the gross unit price goes with the line's discount in cents, marked "N"
    // as not being a percentage.
    if (regras.usaDesconto) {
      GravaCampo(itens, "VALORUNITARIO", Variant(Moeda(l, "VALORUNITARIO")));
      GravaCampo(itens, "DESCONTOPERCENTUAL", Variant("N"));
      GravaCampo(itens, "VALORDESCONTO", Variant(descontos[n]));
      GravaCampo(itens, "DESCONTO", Variant(descontos[n]));
    } else {
      // The discounts go into the unit price; no discount is sent.
      const Currency liquido = Moeda(l, "VALORLIQUIDO");
      // A net value of 90.00 for 4 units gives a unit price of 22.50. A quantity of zero takes the
      // whole net value, which avoids the division.
      GravaCampo(itens, "VALORUNITARIO", Variant(quantidade == 0 ? liquido : liquido / quantidade));
    }
    GravaCampo(itens, "PERCDESCMXM", Variant(Moeda(l, "PERCDESCMXM")));
    GravaCampo(itens, "ALIQUOTAISS", Variant(Moeda(l, "ALIQUOTAISS")));
    b.FechaItem();
  }
  const std::string referencia = "REF A ORDEM DE SERVIÇO NÚMERO: " + Texto(*o, "NUMEROORDEMSERVICO") + " - " +
                                 "TÉCNICO/RESPONSÁVEL: " + Texto(*o, "NOMERESPONSAVEL");
  GravaCampo(d, "INFORMACAOCOMPLEMENTAR", Variant(InformacaoComplementarNFeVenda(regras, referencia)));
  itens.First();
  // The header takes the first item's CFOP, so the items must be written by now and the cursor
  // placed on the first one.
  GravaCampo(d, "CODCFOP", Variant(InteiroCampo(itens, "CODCFOP")));
  b.Conclui();
  // Comes after Conclui because the payments are cut to the note's total.
  PagamentosDaOrdem(codigo, nfe);
  return true;
}

}  // namespace qv::vendas
