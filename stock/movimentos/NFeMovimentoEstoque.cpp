/*
 * Turns stock losses, returns and counts into electronic invoices in two stages. The MontaNFe...
 * functions first check the source records and collect an NFeOrigem: recipient, CFOPs, items and
 * referenced documents. MontaNFeDeMovimento then feeds that NFeOrigem to the note builder in a
 * fixed order: origins, recipient, items, references, header CFOP, conclusion. A total count
 * leaves the first stage without a recipient, so its CFOPs are settled in the second, once
 * somebody has picked one. A rule broken in the first stage raises a message and yields no
 * NFeOrigem.
 */
#include "stock/movimentos/NFeMovimentoEstoque.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "finance/Lancamento.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "stock/OrigensNFeEstoque.h"

namespace qv::estoque {

using qv::data::Currency;
using qv::data::Variant;

// Picks the CFOP of a returned item from two facts: whether its tax situation is in the
// substitution list and whether the recipient is in another state. With tipoImposto 3, csosn 5 and
// the same state the result is 1411; with tipoImposto 1, cstSaida 0 and another state it is 2202.
std::int64_t CfopDevolucao(int tipoImposto, std::int64_t csosn, std::int64_t cstSaida, bool outroEstado) {
  auto em = [](std::int64_t v, std::initializer_list<std::int64_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
  // Only one of the two codes counts: tipoImposto 3 looks at csosn and ignores cstSaida, any other
  // value does the reverse. The lists hold the keys stored on the product, so they must change
  // together with those tables.
  const bool st = tipoImposto == 3 ? em(csosn, {4, 5, 6, 9}) : em(cstSaida, {2, 4, 9, 10});
  // The table's rows of these CFOPs are keyed by their own numbers (calc::ChaveNacionalCfop).
  if (st) return outroEstado ? 2411 : 1411;
  return outroEstado ? 2202 : 1202;
}

namespace {

// Callers use this as a guard and go on as if the condition could no longer hold, so it has to
// leave by exception and never return.
void Aviso(const std::string& texto) { qv::core::API::raiseException(texto); }

// What a note needs of its recipient: codigo goes into the NFeOrigem, codigoExterno is what the
// builder is later given to load the person, and uf decides between in-state and out-of-state
// CFOPs of a return.
struct Destinatario {
  std::int64_t codigo = 0;
  std::int64_t codigoExterno = 0;
  std::string uf;
};

// The company itself, registered as an active client under its own CNPJ (the search keeps to the
// logged network, as every person search does).
Destinatario EmpresaComoDestinatario(const EmpresaNFe& empresa, const char* papel = "CLIENTE") {
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetFiltro(papel, qv::core::tcIgual, "S");
  pessoa.SetFiltro("ATIVA", qv::core::tcIgual, "S");
  pessoa.SetFiltro("CNPJ", qv::core::tcIgual, empresa.cnpj);
  // An empty CNPJ skips the search, since filtering by an empty value could match persons
  // registered without one; it ends in the same message as a search that finds nobody. When
  // several persons match, the first is taken.
  const auto lista = empresa.cnpj.empty() ? qv::core::TListaObjetos{} : pessoa.BDToList();
  if (lista.empty()) qv::core::API::raiseException("Atenção", "Empresa não cadastrada como destinatário!");
  const auto& p = *lista.front();
  return {p.GetCampo("CODIGO").AsInt64(), p.GetCampo("CODIGOEXTERNO").AsInt64(), p.GetCampo("UF").AsString()};
}

// Copies the product and tax fields that losses, returns and counts have in common, so all three
// queries must supply these columns. Origin, CFOP, quantity and prices are left to the caller,
// which has to set the quantity before calling UnidadeTributada.
ItemNFeOrigem ItemDosDados(const qv::data::DataSet& ds, int controle) {
  ItemNFeOrigem i;
  i.CONTROLEITEM = controle;
  i.CODPRODUTO = ds.FieldByName("CODIGO").AsInteger();
  i.CODIGOEXTERNOPRODUTO = ds.FieldByName("CODIGOEXTERNO").AsInteger();
  i.NOMEPRODUTO = ds.FieldByName("DESCRICAO").AsString();
  i.CODUNIDADE = ds.FieldByName("CODUNIDADESAIDA").AsInteger();
  i.CODCSTORIGEM = ds.FieldByName("CODORIGEMCSTSAIDA").AsInteger();
  i.CODCST = ds.FieldByName("CODCSTSAIDA").AsInteger();
  i.CODCSOSN = ds.FieldByName("CODCSOSN").AsInteger();
  i.ALIQUOTAICMS = ds.FieldByName("ALIQUOTAICMS").AsFloat();
  i.CODCSTPIS = ds.FieldByName("CODCSTPISSAIDA").AsInteger();
  i.CODCSTCOFINS = ds.FieldByName("CODCSTCOFINSSAIDA").AsInteger();
  i.IMPOSTOFEDERAL = ds.FieldByName("IMPNACIONALFEDERAL").AsFloat();
  i.IMPOSTOESTADUAL = ds.FieldByName("IMPESTADUAL").AsFloat();
  i.IMPOSTOMUNICIPAL = ds.FieldByName("IMPMUNICIPAL").AsFloat();
  i.ALIQUOTAISS = ds.FieldByName("ALIQUOTAISS").AsFloat();
  return i;
}

// The tax unit: a product sold in one unit and taxed in another converts by its factor.
void UnidadeTributada(ItemNFeOrigem& i, const qv::data::DataSet& ds) {
  const std::int64_t unidade = ds.FieldByName("CODUNIDADETRIBUTADA").AsInteger();
  if (unidade >= 1) {
    i.QUANTIDADEUNITTRIBUTADA = ds.FieldByName("QUANTIDADETRIBUTADA").AsFloat();
    // Reads QUANTIDADE, so it must already be set: 3 units sold with a factor of 12 give 36 taxed
    // units.
    i.QUANTIDADETRIBUTADA = i.QUANTIDADEUNITTRIBUTADA * i.QUANTIDADE;
    i.CODUNIDADETRIBUTADA = unidade;
  } else {
    i.QUANTIDADEUNITTRIBUTADA = i.QUANTIDADE;
    i.QUANTIDADETRIBUTADA = i.QUANTIDADE;
    i.CODUNIDADETRIBUTADA = i.CODUNIDADE;
  }
}

// Reads all the records in one query. A code that does not exist is simply absent from the list,
// so callers must cope with fewer records than codes.
qv::core::TListaObjetos LeOrigens(const char* classe, const std::vector<std::int64_t>& codigos) {
  qv::core::TClasseBase leitor(classe);
  leitor.SetFiltro("CODIGO", qv::core::tcIn, qv::finance::ListaCodigos(codigos));
  return leitor.BDToList();
}

}  // namespace

// Builds the note of one or more losses, addressed to the company itself. All losses are checked
// before anything is built, so a single one that already has a note stops the whole batch.
NFeOrigem MontaNFePerda(const std::vector<std::int64_t>& perdas, const EmpresaNFe& empresa) {
  if (perdas.empty()) Aviso("Informe Perda para continuar!");
  const auto lidas = LeOrigens("TProdutoPerda", perdas);
  std::map<std::int64_t, double> quantidades;
  for (const auto& p : lidas) {
    if (p->GetCampo("GEROUNFE").AsString() == "S") Aviso("Perda já gerou NF-e.Não é possível gerar NF-e.");
    quantidades[p->GetCampo("CODIGO").AsInt64()] = p->GetCampo("QUANTIDADE").AsDouble();
  }
  const Destinatario d = EmpresaComoDestinatario(empresa);
  NFeOrigem n;
  n.tipo = TipoNFeMovimento::Perda;
  n.CODCFOP = 370;
  n.destinatario = d.codigo;
  n.codigoExternoDestinatario = d.codigoExterno;
  n.origens = perdas;
  qv::data::DataSet ds;
  qv::reports::TConsulta().PegaDadosProdutosPerdaNFe(ds, perdas, qv::core::EmpresaLogada());
  int controle = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ItemNFeOrigem i = ItemDosDados(ds, ++controle);
    i.origem = ds.FieldByName("CODIGOPERDA").AsInteger();
    i.CODCFOP = 370;
    const auto q = quantidades.find(i.origem);
    // The quantity comes from the loss record, matched by the CODIGOPERDA of the row; a row whose
    // loss was not read counts as one unit.
    i.QUANTIDADE = q == quantidades.end() ? 1 : q->second;
    i.VALORUNITARIO = ds.FieldByName("VALORUNITARIO").AsCurrency();
    i.VALORCUSTO = i.VALORUNITARIO;
    UnidadeTributada(i, ds);
    n.itens.push_back(std::move(i));
  }
  return n;
}

// Builds the entry note that takes returned products back, with the company itself as recipient.
// Each item gets its own CFOP, and the documents the products were first sold on are listed as
// references.
NFeOrigem MontaNFeDevolucao(const std::vector<std::int64_t>& devolucoes, const EmpresaNFe& empresa) {
  if (devolucoes.empty()) Aviso("Informe um registro de devolução para continuar!");
  const auto lidas = LeOrigens("TProdutoDevolucao", devolucoes);
  // Holds plain pointers into lidas, which owns the records and must therefore outlive this map.
  std::map<std::int64_t, const qv::core::TClasseBase*> porCodigo;
  for (const auto& r : lidas) {
    if (r->GetCampo("CODNFE").AsInt64() != 0) Aviso("Devolução já gerou NF-e.Não é possível gerar novamente.");
    porCodigo[r->GetCampo("CODIGO").AsInt64()] = r.get();
  }
  const Destinatario d = EmpresaComoDestinatario(empresa);
  const bool outroEstado = d.uf != empresa.uf;
  NFeOrigem n;
  n.tipo = TipoNFeMovimento::Devolucao;
  n.TIPOOPERACAO = 0;
  n.destinatario = d.codigo;
  n.codigoExternoDestinatario = d.codigoExterno;
  n.CODCFOP = outroEstado ? 2202 : 1202;
  n.origens = devolucoes;
  qv::data::DataSet ds;
  qv::reports::TConsulta().PegaDadosProdutosDevolucaoNFe(ds, devolucoes, qv::core::EmpresaLogada());
  int controle = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ItemNFeOrigem i = ItemDosDados(ds, ++controle);
    i.origem = ds.FieldByName("CODIGODEVOLUCAO").AsInteger();
    i.CODCFOP = CfopDevolucao(empresa.tipoImposto, i.CODCSOSN, i.CODCST, outroEstado);
    const Currency valor = ds.FieldByName("VALORUNITARIO").AsCurrency();
    const auto r = porCodigo.find(i.origem);
    const double q = r == porCodigo.end() ? 0 : r->second->GetCampo("QUANTIDADE").AsDouble();
    // The query's VALORUNITARIO is treated as the value of the whole return, so it is divided by
    // the quantity: 30.00 over 3 units gives 10.00 each. Without a positive quantity the line
    // becomes one unit at the full value, which also avoids dividing by zero.
    if (q > 0) {
      i.QUANTIDADE = q;
      i.VALORUNITARIO = valor / Currency::FromDouble(q);
    } else {
      i.QUANTIDADE = 1;
      i.VALORUNITARIO = valor;
    }
    i.VALORCUSTO = ds.FieldByName("VALORCUSTO").AsCurrency();
    UnidadeTributada(i, ds);
    n.itens.push_back(std::move(i));
  }
  // The header follows the first item, which may be a substitution CFOP such as 1411; the 1202 or
  // 2202 set earlier stays only when there are no items.
  if (!n.itens.empty()) n.CODCFOP = n.itens.front().CODCFOP;
  // Walks the codes in the order the caller gave, not the map's, so the references keep that
  // order. Two returns from the same sale share one access key and give one reference, with the
  // type and code of the first; records without a key give none.
  for (const auto codigo : devolucoes) {
    const auto r = porCodigo.find(codigo);
    if (r == porCodigo.end()) continue;
    const std::string chave = r->second->GetCampo("CHAVEACESSO").AsString();
    const bool existe = std::any_of(n.referencias.begin(), n.referencias.end(),
                                    [&](const auto& x) { return x.CHAVENFEREFERENCIADA == chave; });
    if (chave.empty() || existe) continue;
    n.referencias.push_back({chave, qv::text::Estreito<int>(r->second->GetCampo("TIPODOCUMENTO").AsInt64(), "TIPODOCUMENTO"),
                             r->second->GetCampo("CODIGODOCUMENTO").AsInt64()});
  }
  return n;
}

// Builds the note of a count in one of three forms: entry of surpluses, exit of shortages, or exit
// of everything counted. An entry is blocked only by an earlier entry note; both exit forms are
// blocked by an earlier exit note, so a count can have one note of each direction.
NFeOrigem MontaNFeContagem(std::int64_t contagem, TipoNFeMovimento tipo, const EmpresaNFe& empresa) {
  const bool entrada = tipo == TipoNFeMovimento::ContagemEntrada;
  const bool total = tipo == TipoNFeMovimento::ContagemTotal;
  qv::core::TClasseBase c("TContagemEstoque");
  if (contagem <= 0 || !c.Read(std::to_string(contagem))) Aviso("Informe um registro para continuar!");
  if (c.GetCampo("STATUS").AsString() == "G") Aviso("Contagem já gerou estoque inicial!");
  if (entrada && c.GetCampo("CODNFEENTRADA").TryInt64().value_or(0) >= 1)
    Aviso("Contagem já gerou NF-e tipo entrada!");
  if (!entrada && c.GetCampo("CODNFESAIDA").TryInt64().value_or(0) >= 1) Aviso("Contagem já gerou NF-e tipo saída!");

  qv::data::DataSet ds;
  // The last argument selects the rows: "E" for the entry adjustment, "S" for the exit adjustment,
  // and empty for a total exit, which filters by neither.
  qv::reports::TConsulta().PegaDadosProdutosAjusteEstoque(ds, contagem, entrada ? "E" : total ? "" : "S");
  if (ds.IsEmpty())
    Aviso(entrada ? "Contagem não apresenta itens para NF-e tipo entrada!"
                  : total ? "Contagem não apresenta itens para NF-e!"
                          : "Contagem não apresenta itens para NF-e tipo saída!");
  ds.First();
  // The stock location is read from the first row and used for the header and every item, so the
  // cursor must be on that row here. The item loop below starts from the same position and does
  // not call First again.
  const std::int64_t local = ds.FieldByName("CODLOCALESTOQUE").AsInteger();
  if (total && local <= 0) Aviso("Contagem e estoque sem local de estoque definido. Cadastre um local de estoque principal em Cadastro › "
                                  "Local de Estoque.");

  NFeOrigem n;
  n.tipo = tipo;
  n.origens = {contagem};
  n.LOCALESTOQUE = local;
  if (entrada) n.TIPOOPERACAO = 0;
  // A total exit gets no recipient or header CFOP here; EscolheDestinatario and
  // AplicaCfopTotalContagem supply them while the note is being built.
  if (!total) {
    const Destinatario d = EmpresaComoDestinatario(empresa, entrada ? "FORNECEDOR" : "CLIENTE");
    n.destinatario = d.codigo;
    n.codigoExternoDestinatario = d.codigoExterno;
    n.CODCFOP = entrada ? 109 : 376;
  }
  int controle = 0;
  for (; !ds.Eof(); ds.Next()) {
    ItemNFeOrigem i = ItemDosDados(ds, ++controle);
    i.origem = contagem;
    i.LOCALESTOQUE = local;
    i.CODCFOPSAIDA = ds.FieldByName("CODCFOPSAIDA").AsInteger();
    i.CFOPSAIDA = ds.FieldByName("CFOPSAIDA").AsString();
    i.CODCFOP = total ? i.CODCFOPSAIDA : n.CODCFOP;
    // A total exit takes its stock flags from the product's own exit CFOP.
    i.codCfopEstoque = total ? i.CODCFOPSAIDA : n.CODCFOP;
    const double ajuste = ds.FieldByName("QUANTIDADEAJUSTE").AsFloat();
    // Exit adjustments are stored as negative differences and the note needs positive quantities:
    // an adjustment of -4 becomes 4. A total exit uses the counted quantity instead of the
    // difference.
    i.QUANTIDADE = total ? ds.FieldByName("QUANTIDADE").AsFloat() : entrada ? ajuste : -ajuste;
    i.VALORUNITARIO = ds.FieldByName("VALORCUSTO").AsCurrency();
    i.VALORCUSTO = i.VALORUNITARIO;
    i.ALIQUOTAISS = 0;
    i.ALIQUOTAPIS = empresa.aliquotaPis;
    i.ALIQUOTACOFINS = empresa.aliquotaCofins;
    UnidadeTributada(i, ds);
    n.itens.push_back(std::move(i));
  }
  return n;
}

// Rewrites the CFOPs of a total exit for the recipient's state. The states are compared as exact
// text, so both must come in the same letter case. chaveDoCodigo turns a code such as "6.102" into
// its table key and gives 0 when there is none. codCfopEstoque is left alone, so the stock flags
// still follow the product's own CFOP.
void AplicaCfopTotalContagem(NFeOrigem& nfe, std::string_view ufEmpresa, std::string_view ufDestinatario,
                             const std::function<std::int64_t(std::string_view)>& chaveDoCodigo) {
  const bool outroEstado = ufDestinatario != ufEmpresa;
  // The item's key by the rule; nullopt: it takes the header's.
  auto regra = [&](const ItemNFeOrigem& i) -> std::optional<std::int64_t> {
    // Takes the three digits after the dot: "5.102" gives "102", which becomes "6.102" for another
    // state. "405" is the exception and turns into "6.403", or "5.403" within the state. A text
    // under five characters gives no digits.
    const std::string digitos = i.CFOPSAIDA.size() >= 5 ? i.CFOPSAIDA.substr(2, 3) : std::string();
    if (outroEstado) {
      const std::int64_t k = chaveDoCodigo(digitos == "405" ? std::string("6.403") : "6." + digitos);
      if (k > 0) return k;
      return std::nullopt;
    }
    if (digitos != "405") return i.CODCFOPSAIDA;
    return chaveDoCodigo("5.403");
  };
  // The header must be settled before the loop, because items without a CFOP of their own fall
  // back to it. If the first item yields no key either, the header keeps the value it came with.
  if (!nfe.itens.empty())
    if (const auto k = regra(nfe.itens.front()); k && *k > 0) nfe.CODCFOP = *k;
  for (auto& i : nfe.itens) i.CODCFOP = regra(i).value_or(nfe.CODCFOP);
}

}  // namespace qv::estoque

namespace qv::estoque {

namespace {
// A function-local static is built on first use, so an opener can be registered even during the
// static initialisation of another source file.
AbreNFeOrigem& Abridor() {
  static AbreNFeOrigem a;
  return a;
}
}  // namespace

void SetAbreNFeOrigem(AbreNFeOrigem abre) { Abridor() = std::move(abre); }
// Returns a reference to the shared holder, so a caller that keeps it sees an opener registered
// later.
const AbreNFeOrigem& AbridorNFeOrigem() { return Abridor(); }

// Reads the logged company's tax data for the MontaNFe... functions. If the record cannot be read,
// the default values are returned without a message, and EmpresaComoDestinatario then stops on the
// empty CNPJ.
EmpresaNFe EmpresaLogadaNFe() {
  qv::core::TClasseBase e("TEmpresa");
  EmpresaNFe r;
  if (!e.Read(std::to_string(qv::core::EmpresaLogada()))) return r;
  r.cnpj = e.GetCampo("CNPJ").AsString();
  r.uf = e.GetCampo("UF").AsString();
  r.tipoImposto = qv::text::Estreito<int>(e.GetCampo("TIPOIMPOSTO").AsInt64(), "TIPOIMPOSTO");
  r.aliquotaPis = e.GetCampo("TRIBUTACAOPIS").AsDouble();
  r.aliquotaCofins = e.GetCampo("TRIBUTACAOCOFINS").AsDouble();
  return r;
}

// Adds one note item per origin item. Every field has to be written between NovoItem and
// FechaItem, as Poe writes to the row NovoItem opened.
void PreencheItensNFe(qv::nfe::TConstrutorNFe& c, const std::vector<ItemNFeOrigem>& itens,
                      const std::function<void(qv::data::DataSet& item, const ItemNFeOrigem& origem)>& extra) {
  for (const ItemNFeOrigem& i : itens) {
    c.NovoItem();
    auto& d = c.Nota().cdsItens;
    auto Poe = [&d](const char* campo, const Variant& v) { qv::nfe::GravaCampo(d, campo, v); };
    Poe("CODPRODUTO", Variant(i.CODPRODUTO));
    Poe("CODIGOEXTERNOPRODUTO", Variant(i.CODIGOEXTERNOPRODUTO));
    Poe("NOMEPRODUTO", Variant(i.NOMEPRODUTO));
    Poe("CODCFOP", Variant(i.CODCFOP));
    Poe("CODUNIDADE", Variant(i.CODUNIDADE));
    Poe("CODCSTORIGEM", Variant(i.CODCSTORIGEM));
    Poe("CODCST", Variant(i.CODCST));
    Poe("CODCSOSN", Variant(i.CODCSOSN));
    Poe("ALIQUOTAICMS", Variant(i.ALIQUOTAICMS));
    Poe("CODCSTPIS", Variant(i.CODCSTPIS));
    Poe("CODCSTCOFINS", Variant(i.CODCSTCOFINS));
    Poe("IMPOSTOFEDERAL", Variant(i.IMPOSTOFEDERAL));
    Poe("IMPOSTOESTADUAL", Variant(i.IMPOSTOESTADUAL));
    Poe("IMPOSTOMUNICIPAL", Variant(i.IMPOSTOMUNICIPAL));
    Poe("INDICADORTOTAL", Variant(static_cast<std::int64_t>(i.INDICADORTOTAL)));
    Poe("QUANTIDADE", Variant(i.QUANTIDADE));
    Poe("VALORUNITARIO", Variant(i.VALORUNITARIO));
    Poe("VALORCUSTO", Variant(i.VALORCUSTO));
    Poe("QUANTIDADEUNITTRIBUTADA", Variant(i.QUANTIDADEUNITTRIBUTADA));
    Poe("QUANTIDADETRIBUTADA", Variant(i.QUANTIDADETRIBUTADA));
    Poe("CODUNIDADETRIBUTADA", Variant(i.CODUNIDADETRIBUTADA));
    Poe("ALIQUOTAISS", Variant(i.ALIQUOTAISS));
    // A negative rate means "not given": the field is not written, so whatever the builder put
    // there stays. Zero is a real rate and is written.
    if (i.ALIQUOTAPIS >= 0) Poe("ALIQUOTAPIS", Variant(i.ALIQUOTAPIS));
    if (i.ALIQUOTACOFINS >= 0) Poe("ALIQUOTACOFINS", Variant(i.ALIQUOTACOFINS));
    // Runs before FechaItem so the caller's additional fields land in the same open item.
    if (extra) extra(d, i);
    c.FechaItem();
  }
}

namespace {

// All three count forms share one origin type; only losses and returns are told apart by tipo.
qv::nfe::TipoOrigemNFe TipoOrigem(const NFeOrigem& o) {
  if (o.Contagem()) return OrigemNFeContagemEstoque();
  return o.tipo == TipoNFeMovimento::Perda ? OrigemNFeProdutoPerda() : OrigemNFeProdutoDevolucao();
}

// A total count has no case text and drops to the final return, which also covers any value
// outside the enumeration.
const char* TextoEspera(TipoNFeMovimento tipo) {
  switch (tipo) {
    case TipoNFeMovimento::Perda: return "Gerando NF-e de perda, aguarde...";
    case TipoNFeMovimento::Devolucao: return "Gerando NF-e de devolução, aguarde...";
    case TipoNFeMovimento::ContagemEntrada: return "Montando NF-e de Ajuste do Tipo Entrada.";
    case TipoNFeMovimento::ContagemSaida: return "Montando NF-e de Ajuste do Tipo Saída.";
    case TipoNFeMovimento::ContagemTotal: break;
  }
  return "Montando NF-e de Tipo Saída.";
}

// The picked person's row, as the note's recipients are taken (BuscaDestinatarios).
void LeDestinatarioEscolhido(std::int64_t codigoExterno, const qv::data::DataSet& dados, qv::data::DataSet& lido) {
  auto busca = qv::nfe::BuscaDestinatarios(dados);
  busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  busca->CriaCamposCDS(lido, true);
  busca->BDToClientDataset(lido);
}

// The recipient of a count's total exit, picked by whoever answers the build among the network's
// persons; the note's CFOPs then follow the recipient's state. Without one the half-built note is
// dropped and "Destinatário inválido" raised.
void EscolheDestinatario(qv::nfe::TConstrutorNFe& c, qv::nfe::TNFeEmMontagem& m, NFeOrigem& o) {
  // The wait message is hidden while the question is open and shown again only after a valid
  // recipient, since the CFOP rule still has work to do.
  c.EscondeEspera();
  const std::int64_t escolhido = c.Respostas().EscolheDestinatario("Pesquise o Destinatário");
  bool achou = false;
  if (escolhido > 0) {
    qv::data::DataSet lido;
    LeDestinatarioEscolhido(escolhido, m.cdsDados, lido);
    achou = c.Destinatario(lido);
  }
  // Acceptance by the builder is not enough: the note must also have received a recipient name.
  if (!achou || qv::nfe::TextoCampo(m.cdsDados, "NOMEDESTINATARIO").empty())
    qv::core::API::raiseException("Destinatário inválido");
  c.MostraEspera();
  AplicaCfopTotalContagem(o, EmpresaLogadaNFe().uf, m.destinatario.UFMaiuscula(),
                          [&m](std::string_view codigo) -> std::int64_t {
                            // Locate leaves the cursor on the row found, and the next line reads
                            // the key from it. The 0 for an unlisted code is what
                            // AplicaCfopTotalContagem takes as "no such CFOP".
                            if (!m.cdsComboCFOPItens.Locate("CFOP", {Variant(std::string(codigo))})) return 0;
                            return m.cdsComboCFOPItens.FieldByName("CODIGO").AsInteger();
                          });
}

}  // namespace

// Builds the note into j, asking respostas whatever has to be decided on the way. Returns false
// when the builder did not open or refused the known recipient; an invalid picked recipient leaves
// by exception instead.
bool MontaNFeDeMovimento(const NFeOrigem& origem, qv::nfe::TNFeEmMontagem& j,
                         qv::nfe::TRespostasMontagem& respostas) {
  // Works on a copy because choosing a recipient rewrites the header and item CFOPs, and the
  // caller's NFeOrigem must stay as it was.
  NFeOrigem o = origem;
  qv::nfe::TConstrutorNFe c(TipoOrigem(o), TextoEspera(o.tipo), j, respostas);
  if (!c.Aberta()) return false;
  c.Origens(o.origens);
  // An entry adjustment is an entry before its recipient and CFOPs are chosen.
  if (o.Contagem() && o.TIPOOPERACAO >= 0)
    qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
  // The recipient has to be settled before the items are written, as picking one changes the CFOPs
  // that PreencheItensNFe copies.
  if (o.codigoExternoDestinatario > 0) {
    if (!c.Destinatario(o.codigoExternoDestinatario)) return false;
  } else {
    EscolheDestinatario(c, j, o);
  }
  // A negative location means none was given, and neither the header nor the items get the field.
  if (o.LOCALESTOQUE >= 0) qv::nfe::GravaCampo(j.cdsDados, "LOCALESTOQUE", Variant(o.LOCALESTOQUE));
  PreencheItensNFe(c, o.itens, [&o, &j](qv::data::DataSet& d, const ItemNFeOrigem& i) {
    auto Poe = [&d](const char* campo, const Variant& v) { qv::nfe::GravaCampo(d, campo, v); };
    if (o.LOCALESTOQUE >= 0) Poe("LOCALESTOQUE", Variant(o.LOCALESTOQUE));
    if (o.Contagem()) {
      // The stock flags of the CFOP row; a key the list lacks moves stock.
      auto& cfops = j.cdsComboCFOPItens;
      // Uses codCfopEstoque and not CODCFOP, which may have been changed for the recipient's
      // state. A row that is found but has a blank flag also counts as "S".
      const bool achou = i.codCfopEstoque > 0 && cfops.Locate("CODIGO", {Variant(i.codCfopEstoque)});
      for (const char* f : {"MOVIMENTAESTOQUE", "ALTERAESTOQUE"}) {
        const std::string v = achou ? cfops.FieldByName(f).AsString() : std::string();
        Poe(f, Variant(v.empty() ? std::string("S") : v));
      }
    }
  });
  auto& r = j.cdsNFeReferenciada;
  for (const ReferenciaNFeOrigem& ref : o.referencias) {
    r.Append();
    qv::nfe::GravaCampo(r, "CHAVENFEREFERENCIADA", Variant(ref.CHAVENFEREFERENCIADA));
    qv::nfe::GravaCampo(r, "TIPODOCUMENTO", Variant(static_cast<std::int64_t>(ref.TIPODOCUMENTO)));
    qv::nfe::GravaCampo(r, "CODIGODOCUMENTOREF", Variant(ref.CODIGODOCUMENTODEREF));
    r.Post();
  }
  // Written from the copy, so a total count gets the CFOP settled after its recipient was picked.
  qv::nfe::GravaCampo(j.cdsDados, "CODCFOP", Variant(o.CODCFOP));
  // Losses and returns get their operation type only here, after the items; counts already had it
  // written before the recipient. A negative value leaves the builder's own type in place.
  if (!o.Contagem() && o.TIPOOPERACAO >= 0)
    qv::nfe::GravaCampo(j.cdsDados, "TIPOOPERACAO", Variant(static_cast<std::int64_t>(o.TIPOOPERACAO)));
  c.Conclui();
  return true;
}

}  // namespace qv::estoque
