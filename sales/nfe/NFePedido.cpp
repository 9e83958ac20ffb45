// The NF-e of one billed order or of several received orders of one recipient, built with no window
// into a TNFeEmMontagem: header defaults, recipient, payments and invoice, items with their taxes
// and the totals. The questions (the CFOP of the tax-substitution items) and the notices go to the
// caller's answers.
#include "sales/nfe/NFePedido.h"

#include <map>
#include <vector>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "sales/OrigensNFeVendas.h"

namespace qv::vendas {

using qv::core::TMensagem;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;
using qv::nfe::GravaCampo;
using qv::nfe::InteiroCampo;
using qv::nfe::TextoCampo;
using qv::nfe::ValorCampo;


// Gathers what the sale notes need from the company's register and from two configuration
// sections, the order's and the NF-e's. The builders in this folder read it once per note and pass
// the same values to each item.
RegrasNFeVenda LeRegrasNFeVenda() {
  RegrasNFeVenda r;
  // Without a connection object the register is skipped and these fields keep the defaults of
  // RegrasNFeVenda.
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    // A missing or non-numeric regime counts as 1, the same fallback MontaNFePedido uses when it
    // picks the series; the two must stay alike.
    r.tipoImposto = qv::text::Estreito<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1), "TIPOIMPOSTO");
    r.ufEmpresa = qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF")));
    // A rate that cannot be parsed becomes zero instead of stopping the note.
    auto taxa = [dao](const char* c) { return Currency::Parse(qv::text::Apara(dao->CampoEmpresa(c))).value_or(Currency()); };
    r.aliquotaPis = taxa("TRIBUTACAOPIS");
    r.aliquotaCofins = taxa("TRIBUTACAOCOFINS");
  }
  qv::app::TEmpresaConfiguracao pedido;
  pedido.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
  r.usaDesconto = pedido.Pedido().utilizadescontogerarnfe() == "S";
  qv::app::TEmpresaConfiguracao nfe;
  nfe.Ler(qv::core::EmpresaLogada(), qv::app::tpDocNFE);
  r.observacao = nfe.NFe().observacaogeral();
  return r;
}

// Regime 3 puts the fixed kSimplesNFeVenda text before the company's observation and starts the
// reference on a new line; the other regimes get the observation followed directly by the
// reference.
std::string InformacaoComplementarNFeVenda(const RegrasNFeVenda& r, const std::string& referencia) {
  return r.tipoImposto == 3 ? kSimplesNFeVenda + r.observacao + "\r\n" + referencia : r.observacao + referencia;
}

// Shared by the consignment and service order builders, whose lines are objects; EscreveItem does
// the similar work for order items held in a data set. It writes to the item row currently open,
// so it must be called between NovoItem and FechaItem.
void GravaUnidadeTributadaECusto(DataSet& itens, const qv::core::TClasseBase& linha, Currency quantidade) {
  const auto moeda = [&linha](const char* c) {
    const auto& v = linha.GetCampo(c);
    // Empty or null money fields count as zero, so a line without cost or taxable quantity still
    // goes through.
    return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
  };
  const auto u = qv::nfe::calc::UnidadeTributadaDoItem(linha.GetCampo("CODUNIDADETRIBUTADA").TryInt64().value_or(0),
                                                      moeda("QUANTIDADETRIBUTADA"),
                                                      linha.GetCampo("CODUNIDADESAIDA").TryInt64().value_or(0), quantidade);
  GravaCampo(itens, "QUANTIDADEUNITTRIBUTADA", Variant(u.porUnidade));
  GravaCampo(itens, "QUANTIDADETRIBUTADA", Variant(u.quantidade));
  GravaCampo(itens, "CODUNIDADETRIBUTADA", Variant(u.unidade));
  const Currency custo = moeda("VALORCUSTOPRODUTO");
  GravaCampo(itens, "VALORCUSTO", Variant(custo));
  // The total is rounded to two places: a cost of 2.3456 for 2 units gives 4.6912, written as
  // 4.69.
  GravaCampo(itens, "VALORCUSTOTOTAL", Variant((custo * quantidade).Arredonda(2)));
}

namespace {

using Regras = RegrasNFeVenda;
constexpr const char* kSimples = kSimplesNFeVenda;

// The item CFOP list by key and by text, whatever the recipient filter shows of it.
struct Cfops : qv::nfe::calc::CfopsDosItens {
  // The stock flag by CFOP key, which EscreveItem needs; texto and codigo come from the base and
  // serve the tax choice.
  std::map<std::int64_t, std::string> movimenta;

  // Loads the whole list once, so the items need no search in the data set. The filter is lifted
  // for the loop, or the CFOPs it hides would be missing from the maps, and the earlier state is
  // put back afterwards. The cursor is left at the end.
  explicit Cfops(DataSet& lista) {
    const bool filtrada = lista.Filtered();
    lista.SetFiltered(false);
    for (lista.First(); !lista.Eof(); lista.Next()) {
      const auto k = InteiroCampo(lista, "CODIGO");
      texto[k] = TextoCampo(lista, "CFOP");
      codigo.emplace(TextoCampo(lista, "CFOP"), k);
      movimenta[k] = TextoCampo(lista, "MOVIMENTAESTOQUE");
    }
    lista.SetFiltered(filtrada);
  }
};

// What every item of the note shares while the items are written.
struct Fill {
  // The note and the rules are held by reference, so both must outlive this object.
  qv::nfe::TNFeEmMontagem& nfe;
  const Regras& regras;
  Cfops cfops;
  qv::nfe::calc::Destino destino = qv::nfe::calc::Destino::Interna;
  std::string alteraEstoqueOperacao = "S";
  std::int64_t localEstoque = 0;
  // Running sums that EscreveItem adds to; the header takes them once the last item is written.
  Currency peso;
  Currency descontos;
};

// Must run after the recipient and the header defaults are in the note, since it reads the
// recipient's state, the header's CFOP and its stock place. The CFOP list is copied here too, so
// later changes to that list do not reach the items.
Fill PreparaFill(qv::nfe::TNFeEmMontagem& j, const Regras& r) {
  Fill f{j, r, Cfops(j.cdsComboCFOPItens)};
  std::string uf = j.destinatario.UFMaiuscula();
  if (uf.empty()) {
    // The recipient's state from its principal address.
    qv::core::TClasseBase pessoa("TPessoa");
    // When the register cannot be read the state stays empty, and the destination is decided with
    // that empty value.
    if (pessoa.Read(std::to_string(InteiroCampo(j.cdsDados, "CODDESTINATARIO"))))
      uf = qv::text::Maiusculas(qv::text::Apara(pessoa.GetCampo("UF").AsString()));
  }
  f.destino = qv::nfe::calc::DestinoDaOperacao(r.ufEmpresa, uf);
  // The header's operation decides whether items change the stock; not found or blank, it counts
  // as "S".
  if (j.cdsComboCFOP.Locate("CODIGO", {Variant(InteiroCampo(j.cdsDados, "CODCFOP"))}))
    f.alteraEstoqueOperacao = TextoCampo(j.cdsComboCFOP, "ALTERAESTOQUE");
  if (f.alteraEstoqueOperacao.empty()) f.alteraEstoqueOperacao = "S";
  const auto local = InteiroCampo(j.cdsDados, "LOCALESTOQUE");
  // The header's stock place is used only if the list has it, then the principal one. With
  // neither, or with the list closed, the items get 0.
  if (j.cdsLocalEstoque.Active() && j.cdsLocalEstoque.Locate("CODIGO", {Variant(local)})) f.localEstoque = local;
  else if (j.cdsLocalEstoque.Active() && j.cdsLocalEstoque.Locate("PRINCIPAL", {Variant("S")}))
    f.localEstoque = InteiroCampo(j.cdsLocalEstoque, "CODIGO");
  return f;
}

// An order item as the note's tax choice reads it.
qv::nfe::calc::ItemDeVenda ItemDeVenda(const DataSet& it) {
  // The values are matched to the members by position, so their order here has to follow the
  // declaration of the type exactly.
  return {qv::text::Estreito<int>(InteiroCampo(it, "TIPO"), "TIPO"), ValorCampo(it, "VALORICMSST"),
          TextoCampo(it, "PERREDUCAOZERADA") == "S", ValorCampo(it, "PERCENTUALREDBC"),
          InteiroCampo(it, "CODCFOPSAIDA"), TextoCampo(it, "CFOPSAIDA"), qv::text::Estreito<int>(InteiroCampo(it, "CODCSTSAIDA"), "CODCSTSAIDA"),
          qv::text::Estreito<int>(InteiroCampo(it, "CODCSOSN"), "CODCSOSN"), ValorCampo(it, "MVA")};
}

// The item row the protocol just appended, written from one order item. `cfopST` is the CFOP key
// the ST items take (0: their own outgoing CFOP); `controle` the item number (0: keep the row's).
void EscreveItem(Fill& f, qv::nfe::TConstrutorNFe& c, const DataSet& it, std::int64_t cfopST, std::int64_t controle,
                 bool lote) {
  // Writes into the current item row, so the caller appends it with NovoItem first; the row is
  // closed here by FechaItem. Weight and discount are added to f on the way, which is why each
  // order item must pass through exactly once.
  auto& i = f.nfe.cdsItens;
  auto poe = [&i](const char* campo, const Variant& v) { i.FieldByName(campo).SetValue(v); };
  // A single order keeps its own item numbers. Several orders pass 0, because numbers taken from
  // different orders could repeat.
  if (controle > 0) poe("CONTROLEITEM", Variant(controle));
  poe("CODPRODUTO", Variant(InteiroCampo(it, "CODPRODUTO")));
  poe("CODIGOEXTERNOPRODUTO", Variant(InteiroCampo(it, "CODIGOEXTERNOPRODUTO")));
  poe("NOMEPRODUTO", Variant(TextoCampo(it, "NOMEPRODUTO")));

  // The CFOP, CST, CSOSN and MVA are decided together from the item, the ST choice and the
  // destination, so the four must be written from this one result.
  const auto trib = qv::nfe::calc::TributacaoItemDeVenda(ItemDeVenda(it), cfopST, lote, f.destino, f.cfops);
  const std::int64_t cfop = trib.cfop;
  poe("CODCFOP", Variant(cfop));
  const Currency reducao = ValorCampo(it, "PERCENTUALREDBC");
  // Anything other than "S" is written as "N", and the same flag and percentage serve the ordinary
  // and the ST base.
  const std::string zerada = TextoCampo(it, "PERREDUCAOZERADA") == "S" ? "S" : "N";
  poe("ALIQUOTAICMS", Variant(ValorCampo(it, "ALIQUOTAICMS")));
  poe("PERCENTUALREDBC", Variant(reducao));
  poe("PERREDUCAOZERADA", Variant(zerada));
  poe("PERCENTUALREDBCST", Variant(reducao));
  poe("PERREDUCAOSTZERADA", Variant(zerada));
  poe("CODCST", Variant(trib.cst));
  poe("CODCSOSN", Variant(trib.csosn));
  poe("MVA", Variant(trib.mva));
  poe("ALIQUOTAISS", Variant(ValorCampo(it, "ALIQUOTAISS")));
  // A CFOP known to the list gives its own stock movement flag, blank counting as "S", while the
  // stock change follows the header's operation. An unknown CFOP gives "S" for both.
  if (const auto m = f.cfops.movimenta.find(cfop); m != f.cfops.movimenta.end()) {
    poe("MOVIMENTAESTOQUE", Variant(m->second.empty() ? std::string("S") : m->second));
    poe("ALTERAESTOQUE", Variant(f.alteraEstoqueOperacao));
  } else {
    poe("MOVIMENTAESTOQUE", Variant("S"));
    poe("ALTERAESTOQUE", Variant("S"));
  }
  poe("MODBCST", Variant(4));
  poe("LOCALESTOQUE", Variant(f.localEstoque));

  const Currency quantidade = ValorCampo(it, "QUANTIDADE");
  const auto u = qv::nfe::calc::UnidadeTributadaDoItem(InteiroCampo(it, "CODUNIDADETRIBUTADA"),
                                                      ValorCampo(it, "QUANTIDADETRIBUTADA"),
                                                      InteiroCampo(it, "CODUNIDADESAIDA"), quantidade);
  poe("QUANTIDADEUNITTRIBUTADA", Variant(u.porUnidade));
  poe("QUANTIDADETRIBUTADA", Variant(u.quantidade));
  poe("CODUNIDADETRIBUTADA", Variant(u.unidade));
  poe("TIPO", Variant(InteiroCampo(it, "TIPO")));
  poe("CODUNIDADE", Variant(InteiroCampo(it, "CODUNIDADESAIDA")));
  poe("CODCSTORIGEM", Variant(InteiroCampo(it, "CODORIGEMCSTSAIDA")));
  poe("CODCSTPIS", Variant(InteiroCampo(it, "CODCSTPISSAIDA")));
  poe("CODCSTCOFINS", Variant(InteiroCampo(it, "CODCSTCOFINSSAIDA")));
  poe("ALIQUOTACOFINS", Variant(f.regras.aliquotaCofins));
  poe("ALIQUOTAPIS", Variant(f.regras.aliquotaPis));
  poe("IMPOSTOFEDERAL", Variant(ValorCampo(it, "IMPNACIONALFEDERAL")));
  poe("IMPOSTOESTADUAL", Variant(ValorCampo(it, "IMPESTADUAL")));
  poe("IMPOSTOMUNICIPAL", Variant(ValorCampo(it, "IMPMUNICIPAL")));
  poe("INDICADORTOTAL", Variant(1));
  poe("QUANTIDADE", Variant(quantidade));

  if (!f.regras.usaDesconto) {
    // The order's discounts go into the unit price; no discount is sent.
    const Currency liquido = ValorCampo(it, "VALORLIQUIDO") - ValorCampo(it, "VALORICMSST");
    poe("VALORUNITARIO", Variant(quantidade == 0 ? liquido : liquido / quantidade));
  } else {
    // The item's own discount plus its part of the order's. The sum in f.descontos grows only in
    // this branch, and only the note of several orders uses it for the header.
    const Currency desconto = ValorCampo(it, "DESCONTO") + ValorCampo(it, "DESCONTOPEDIDOITEM");
    poe("VALORUNITARIO", Variant(ValorCampo(it, "VALORUNITARIO")));
    poe("DESCONTOPERCENTUAL", Variant("N"));
    poe("VALORDESCONTO", Variant(desconto));
    f.descontos += desconto;
  }
  if (InteiroCampo(it, "GRADE") > 0) {
    poe("GRADE", Variant(InteiroCampo(it, "GRADE")));
    poe("GRADEDESCRICAO", Variant(TextoCampo(it, "GRADEDESCRICAO")));
  }
  const Currency custo = ValorCampo(it, "CUSTOUNITARIO");
  poe("VALORCUSTO", Variant(custo));
  poe("VALORCUSTOTOTAL", Variant(custo * quantidade));
  // An item taken at a cash desk does not change the stock again. This must stay after the CFOP
  // flags above, as it overrides what they wrote.
  if (InteiroCampo(it, "CODCAIXA") > 0) poe("ALTERAESTOQUE", Variant("N"));
  // Closes the row, so fields written with poe must come before it.
  c.FechaItem();
  f.peso += ValorCampo(it, "PESOTOTALITEM");
}

// Stock change of the header, fixed for the window's check box: an order taken at a cash desk
// already moved it.
void AlteraEstoque(qv::nfe::TNFeEmMontagem& m, bool caixa) {
  GravaCampo(m.cdsDados, "ALTERAESTOQUE", Variant(caixa ? "N" : "S"));
  m.estoqueFixo = caixa;
}

// The orders of `lista` (and the logged company) as the items' query filters them.
void FiltraItensPedidos(qv::reports::TConsulta& q, const std::string& lista) {
  // The keys as the IN filter takes them: "( 15 , 16 )".
  std::string in;
  // The opening parenthesis comes with the first key, so the list must hold at least one: "(15)"
  // gives "( 15 )".
  for (auto k : qv::nfe::CodigosDaLista(lista)) in += (in.empty() ? "( " : " , ") + std::to_string(k);
  in += " )";
  q.SetFiltroViewLista("CODIGOPEDIDO", qv::core::ftInteger, qv::core::tcIn, qv::core::TListaIn::Verificada(in));
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
}

// The items of the orders of `lista`, in query order, and their payments summed per code.
void LeItensPedidos(const std::string& lista, DataSet& itens, DataSet* pagamentos) {
  auto filtra = [&lista](qv::reports::TConsulta& q) { FiltraItensPedidos(q, lista); };
  qv::reports::TConsulta q;
  filtra(q);
  q.PegaDadosProdutosVariosPedidosNfe(itens);
  // A null pointer skips the payments; MontaNFePedido passes it because it reads the order's own
  // payment rows instead.
  if (pagamentos) {
    qv::reports::TConsulta p;
    filtra(p);
    p.PegaDadosFormasPagamentosVariosPedidosNfe(*pagamentos);
  }
}

// The order's open titles, read into `lidos` (a read batch may hold it).
void LeTitulosDoPedido(std::int64_t pCodigoPedido, DataSet& lidos) {
  qv::core::TClasseBase titulos("TTituloReceber");
  titulos.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, Variant(pCodigoPedido));
  titulos.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant("3"));
  // Titles with status "B" are left out, as are those of other companies or of another document
  // type with the same number.
  titulos.SetFiltro("STATUS", qv::core::tcDiferente, Variant("B"));
  titulos.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  titulos.CriaCamposCDS(lidos, true);
  titulos.BDToClientDataset(lidos);
}

// The order's open titles (as LeTitulosDoPedido read them) become the note's duplicates "001", "002", ...
void AdicionaDuplicatasNFViaPedido(qv::nfe::TDadosNFe& j, DataSet& lidos) {
  if (!lidos.Active() || lidos.IsEmpty()) return;
  auto& d = j.cdsDuplicata;
  // Emptied only when there are titles to write, so an order without open titles leaves the
  // duplicates as they are. Calling it twice rebuilds the list instead of doubling it.
  d.EmptyDataSet();
  int n = 0;
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    d.Append();
    // The number is the position in the reading, padded to three digits: the third title becomes
    // "003".
    d.FieldByName("NUMERODUPLICATA").SetValue(Variant(qv::core::API::strzero(std::to_string(++n), 3)));
    d.FieldByName("DATAVENCIMENTO").SetValue(lidos.FieldByName("VENCIMENTO").Value());
    d.FieldByName("VALORDUPLICATA").SetValue(Variant(lidos.FieldByName("VALOR").AsCurrency()));
    d.FieldByName("NUMEROTITULO").SetValue(Variant(lidos.FieldByName("CODIGO").Value().TryInt64().value_or(0)));
    d.Post();
  }
}

}  // namespace

bool MontaNFePedido(std::int64_t codigo, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nfe,
                    qv::nfe::TRespostasMontagem& respostas) {
  // The order, its items, payments, titles and its recipient's row: each read by a key the list holds,
  // so in one request, the first of the action: the company's configuration read next comes from what
  // the session keeps.
  qv::core::TClasseBase pedido("TPedido");
  // These sets are filled inside the joint request and used long after it, so they are declared
  // out here and not in the lambda.
  DataSet lido, itens, pagamentos, titulos, pessoa;
  qv::core::TClasseBase linhas("TPedidoPagamento");
  linhas.SetFiltro("CODIGOPEDIDO", qv::core::tcIgual, Variant(codigo));
  linhas.CriaCamposCDS(pagamentos, true);
  // The new note's numbering and its first item's stock, which the NF-e window takes in this action:
  // the texts are made before the request (the series comes from the company's tax regime).
  auto* dao = qv::core::TDAOConexao::Instancia();
  const int serie = qv::nfe::SerieNovaNFe(
      dao ? qv::text::Estreito<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1), "TIPOIMPOSTO") : 1);
  qv::reports::TConsulta numeracao, primeiro;
  const std::string sqlNumero = numeracao.SqlNumeroNFe(serie);
  FiltraItensPedidos(primeiro, "(" + std::to_string(codigo) + ")");
  const std::string sqlPrimeiro = primeiro.SqlPrimeiroProdutoVariosPedidosNfe();
  // Each read inside uses a key or a text known beforehand. A read that needs the result of
  // another one does not belong here.
  qv::core::EmUmPedido([&] {
    pedido.Read(lido, std::to_string(codigo));
    LeItensPedidos("(" + std::to_string(codigo) + ")", itens, nullptr);
    linhas.BDToClientDataset(pagamentos);
    LeTitulosDoPedido(codigo, titulos);
    // Without a recipient key pessoa stays unread, and the builder gets it in that state further
    // down.
    if (destinatario > 0) qv::nfe::TConstrutorNFe::LeDestinatario(destinatario, pessoa);
    // The stock places the builder takes the principal one from: the note's own list, kept in it.
    qv::nfe::LeLocaisEstoqueNFe(nfe.cdsLocalEstoque);
    numeracao.LeNumeroNFe(sqlNumero, nfe.numeracaoLida);
    qv::reports::TConsulta().EstoqueProdutoDe(sqlPrimeiro, nfe.estoqueLido);
  });
  // The series is stored with the number read for it, and the current action is marked beside
  // them, so the note carries what its numbering was read for.
  nfe.serieLida = serie;
  nfe.lidosNaAcao = qv::core::TDAOConexao::Acao();
  const Regras regras = LeRegrasNFeVenda();
  qv::nfe::TConstrutorNFe c(OrigemNFePedido(), "Montando Pedido na NF-e, Aguarde...", nfe, respostas);
  if (!c.Aberta()) return false;

  // Anything but exactly one row is an error. It is checked before the fields are used, since the
  // row fills pedido only after this.
  if (!lido.Active() || lido.RecordCount() != 1)
    throw qv::core::AppError("Registro não localizado", std::to_string(codigo));
  lido.First();
  pedido.ClientDatasetToObjeto(lido, true);

  c.Origem(codigo);
  if (!c.Destinatario(pessoa)) return false;
  GravaCampo(nfe.cdsDados, "CODIGOEXTERNO", pedido.GetCampo("CODIGOEXTERNO"));

  // Payments, and the bank-slip line's invoice and duplicates.
  const std::string numero = std::to_string(pedido.GetCampo("NUMEROPEDIDO").TryInt64().value_or(0));
  auto& formas = nfe.cdsFormaPagamento;
  formas.EmptyDataSet();
  // A copy: the trimmed view would point into the field's temporary text.
  auto tipo = [&pagamentos] {
    return std::string(qv::text::Apara(pagamentos.FieldByName("TIPOPAGAMENTO").AsString()));
  };
  auto valorLinha = [&pagamentos] {
    const Variant v = pagamentos.FieldByName("VALOR").Value();
    return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
  };
  const bool temPagamentos = pagamentos.Active() && !pagamentos.IsEmpty();
  if (temPagamentos)
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
      if (tipo() == "15") {
        const Variant valor(valorLinha());
        GravaCampo(nfe.cdsDados, "NUMEROFATURA", Variant(numero));
        GravaCampo(nfe.cdsDados, "VALORORIGINALFATURA", valor);
        GravaCampo(nfe.cdsDados, "VALORDESCONTOFATURA", Variant(Currency()));
        GravaCampo(nfe.cdsDados, "VALORLIQUIDOFATURA", valor);
        // The titles replace the list on each call, so a second "15" line does not repeat the
        // duplicates.
        AdicionaDuplicatasNFViaPedido(nfe, titulos);
      }
  // The sum of the payments, compared with the order's net value below to tell whether the ST was
  // charged.
  Currency pago;
  if (temPagamentos)
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
      const Currency valor = valorLinha();
      GravaCampo(nfe.cdsDados, "TOTALNOTA", Variant(ValorCampo(nfe.cdsDados, "TOTALNOTA") + valor));
      formas.Append();
      formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant(tipo()));
      formas.FieldByName("VALOR").SetValue(Variant(valor));
      formas.Post();
      pago += valor;
    }

  // The CFOP of the ST items.
  const Currency stPedido = pedido.GetCampo("VALORICMSST").AsCurrency();
  bool zerada = false;
  for (itens.First(); !itens.Eof(); itens.Next()) zerada = zerada || TextoCampo(itens, "PERREDUCAOZERADA") == "S";
  // An order with no ST amount still counts as ST when at least one item has its reduction marked
  // "S".
  const bool flagZero = stPedido == 0 && zerada;
  // Stays 0 when no question is asked, and the ST items then keep their own outgoing CFOP.
  std::int64_t cfopST = 0;
  if (flagZero || stPedido > 0) {
    // The wait screen is taken down for the question and put back after the answer.
    c.EscondeEspera();
    const Currency liquido = pedido.GetCampo("VALORLIQUIDO").AsCurrency();
    // With a net value of 100.00 and ST of 10.00, payments of 110.00 leave 100.00 and the ST
    // counts as charged. Payments of 100.00 leave 90.00, so the other wording and option 1 are
    // used.
    const bool comST = pago - stPedido == liquido || flagZero;
    cfopST = c.Respostas().EscolheCfopST(
        comST ? "Pedido possui produtos com Subst. Tributaria\r\nConfirme o Cfop para emissão da nfe."
              : "Pedido possui produtos com Subst. Tributaria, porém foi faturado sem Subst. Tributaria. \r\n"
                "Confirme o Cfop para emissão da nfe.",
        comST ? 2 : 1);
    c.MostraEspera();
  }

  Fill f = PreparaFill(nfe, regras);
  const bool caixa = pedido.GetCampo("CODCAIXA").TryInt64().value_or(0) > 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    c.NovoItem();
    EscreveItem(f, c, itens, cfopST, InteiroCampo(itens, "ORDEMITEM"), false);
  }

  auto& d = nfe.cdsDados;
  nfe.cdsItens.First();
  // The header's CFOP is replaced by the first item's, after PreparaFill has already read the
  // header's original one for the stock flag.
  GravaCampo(d, "CODCFOP", Variant(InteiroCampo(nfe.cdsItens, "CODCFOP")));
  GravaCampo(d, "PESOLIQUIDONF", Variant(f.peso));
  GravaCampo(d, "PESOBRUTOONF", Variant(f.peso));
  // The discount comes from the order's own two fields, not from the sum kept in f. It is written
  // before Conclui, like the weights and the freight.
  if (regras.usaDesconto)
    GravaCampo(d, "TOTALDESCONTO", Variant(pedido.GetCampo("DESCONTO").AsCurrency() +
                                           pedido.GetCampo("DESCONTOITEM").AsCurrency()));
  GravaCampo(d, "TOTALFRETE", Variant(pedido.GetCampo("VALORFRETE").AsCurrency()));
  c.Conclui();
  const std::string ref = "REF AO PEDIDO NÚMERO: " + numero + " - " + "VENDEDOR: " +
                          pedido.GetCampo("NOMEVENDEDOR").AsString();
  GravaCampo(d, "INFORMACAOCOMPLEMENTAR", Variant(InformacaoComplementarNFeVenda(regras, ref)));
  AlteraEstoque(nfe, caixa);
  return true;
}



bool MontaNFeVariosPedidos(const std::string& pCodigosPedido, std::int64_t destinatario, qv::nfe::TNFeEmMontagem& nfe,
                           const std::function<void()>& aoComecar, qv::nfe::TRespostasMontagem& respostas) {
  DataSet itens, pagamentos;
  if (!pCodigosPedido.empty()) {
    respostas.Espera(true, "Obtendo Dados do(s) Pedido(s) Listado(s).");
    try {
      // The wait screen is closed on both ways out; without the catch, a failed read would leave
      // it open.
      LeItensPedidos(pCodigosPedido, itens, &pagamentos);
    } catch (...) {
      respostas.Espera(false, {});
      throw;
    }
    respostas.Espera(false, {});
  }
  // An empty list of orders skips the read, so itens is still closed and ends here with the same
  // notice as a search without results. Nothing has been written to nfe so far.
  if (!itens.Active() || itens.IsEmpty()) {
    respostas.Avisa("Nenhum item encontrado. Tente novamente!");
    return false;
  }
  // Runs before the builder is opened, so a false return can still follow it.
  if (aoComecar) aoComecar();
  const Regras regras = LeRegrasNFeVenda();
  return [&] {
    qv::nfe::TConstrutorNFe c(OrigemNFePedido(), "Montando Pedido(s) na NF-e, Aguarde...", nfe,
                              respostas);
    if (!c.Aberta()) return false;
    c.Origens(qv::nfe::CodigosDaLista(pCodigosPedido));
    if (!c.Destinatario(destinatario)) return false;

    Fill f = PreparaFill(nfe, regras);
    // The freight of each order once, however many items it has.
    std::map<std::int64_t, Currency> fretes;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      c.NovoItem();
      // No ST question is asked for several orders: the CFOP key goes as 0, the row keeps the
      // number it was given, and the last argument tells the tax choice that this is a batch.
      EscreveItem(f, c, itens, 0, 0, true);
      // Each item repeats its order's freight, so the map keeps one value per order. Three items
      // of order 15 at 20.00 and one of order 16 at 5.00 give 25.00, not 65.00.
      fretes[InteiroCampo(itens, "CODIGOPEDIDO")] = ValorCampo(itens, "VALORFRETE");
    }
    itens.Last();
    const bool caixa = InteiroCampo(itens, "CODCAIXA") >= 1;
    Currency frete;
    for (const auto& [pedido, valor] : fretes) frete += valor;

    auto& d = nfe.cdsDados;
    nfe.cdsItens.First();
    GravaCampo(d, "CODCFOP", Variant(InteiroCampo(nfe.cdsItens, "CODCFOP")));
    GravaCampo(d, "PESOLIQUIDONF", Variant(f.peso));
    GravaCampo(d, "PESOBRUTOONF", Variant(f.peso));
    // Here the header takes the sum of the item discounts, since there is no single order to read
    // it from.
    if (regras.usaDesconto) GravaCampo(d, "TOTALDESCONTO", Variant(f.descontos));
    GravaCampo(d, "TOTALFRETE", Variant(frete));
    c.Conclui();

    auto& formas = nfe.cdsFormaPagamento;
    if (pagamentos.Active())
      for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next()) {
        // The payments come already summed per code over all the orders, so each row makes one
        // line. They are added after the totals are concluded.
        formas.Append();
        formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant(TextoCampo(pagamentos, "TIPOPAGAMENTO")));
        formas.FieldByName("VALOR").SetValue(Variant(ValorCampo(pagamentos, "VALORPAGO")));
        formas.Post();
      }
    // With several orders there is no order number or seller to refer to, so the text is just the
    // observation, preceded by the fixed text in regime 3.
    GravaCampo(d, "INFORMACAOCOMPLEMENTAR",
               Variant(regras.tipoImposto == 3 ? kSimples + regras.observacao : regras.observacao));
    AlteraEstoque(nfe, caixa);
    return true;
  }();
}

}  // namespace qv::vendas
