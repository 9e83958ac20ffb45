// Adjusting notes: finality 3, status G, built and stored in one step from a stored NF-e or from
// consumer receipts, and then sent like any other note.

#include "fiscal/nfe/registro/NFe.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/RegistroClasses.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/registro/IbsCbsNota.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;

namespace ajuste_detail {

// A value that gives no integer reads as 0, so the tests below see a field without a usable value
// and a stored zero as the same thing.
std::int64_t Inteiro(const TClasseBase& o, std::string_view campo) {
  return o.GetCampo(campo).TryInt64().value_or(0);
}

std::unique_ptr<TClasseBase> Nova(const char* classe) {
  return qv::core::TRegistroClasses::CriaOuGenerica(classe);
}

// The fixed CFOP of an adjustment of a return, by the new direction and the destination class.
int CfopDevolucao(int tipoOperacao, int destino) {
  // These are keys of the CFOP table, not the printed codes. A reversed return that now goes out
  // (1) to another state (2) takes 378; the same one coming in (0) takes 111. Any destination
  // other than 1 or 2 takes the last key of its line.
  if (tipoOperacao == 1) return destino == 1 ? 243 : destino == 2 ? 378 : 507;
  return destino == 1 ? 2 : destino == 2 ? 111 : 216;
}

// The company's clock, not the machine's: a note dated ahead of the state's time is refused.
void Agora(TClasseBase& nota) {
  // The clock is read once and the same instant fills the three fields, so issue date, movement
  // date and hour cannot disagree. With no connection the state is passed as empty text.
  auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string uf = dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF"))) : std::string();
  const auto agora = dfe::Data(dfeAuxiliar::AgoraNaUF(uf)).AsDateTime();
  nota.SetCampo("DATAHORAEMISSAO", Variant(agora));
  nota.SetCampo("DATAHORASAIDAENTRADA", Variant(agora));
  nota.SetCampo("HORAEMISSAO", Variant(agora.GetTime().ToString()));
}

// What the authority and the carriage said of the source stays with it.
void LimpaTransporteFatura(TClasseBase& nota) {
  // Each group is cleared with a value of its own type: integer zero, money zero, empty text. A
  // field added here belongs in the group of its type.
  for (const char* c : {"MODALIDADEFRETE", "CODTRANSPORTADOR", "QUANTIDADEVOLUMESNF"})
    nota.SetCampo(c, Variant(std::int64_t{0}));
  for (const char* c : {"PESOLIQUIDONF", "PESOBRUTOONF", "VALORORIGINALFATURA", "VALORDESCONTOFATURA",
                        "VALORLIQUIDOFATURA"})
    nota.SetCampo(c, Variant(Currency()));
  for (const char* c : {"PLACAVEICULONF", "UFPLACAVEICULONF", "ESPECIEVOLUMENF", "MARCAVOLUMENF", "NUMERACAOVOLUMENF",
                        "NUMEROFATURA", "INFORMACAOCOMPLEMENTAR", "INFORMACAOFISCO"})
    nota.SetCampo(c, Variant(std::string()));
}

// Type 90 declares that nothing is paid, hence the zero value; both builders add exactly one such
// line.
std::unique_ptr<TClasseBase> PagamentoSemPagamento() {
  auto p = Nova("TNFeFormaPagamento");
  p->SetCampo("TIPOPAGAMENTO", Variant("90"));
  p->SetCampo("VALOR", Variant(Currency()));
  return p;
}

// `tipo` is 1 for a stored NF-e and 3 for a consumer receipt. `documento` is that document's own
// key in the database, kept beside its access key.
std::unique_ptr<TClasseBase> Referencia(const std::string& chave, int tipo, std::int64_t documento) {
  auto r = Nova("TNFeReferenciada");
  r->SetCampo("CHAVENFEREFERENCIADA", Variant(chave));
  r->SetCampo("TIPODOCUMENTO", Variant(std::int64_t{tipo}));
  r->SetCampo("CODIGODOCUMENTOREF", Variant(documento));
  return r;
}

// The whole note in one batch of its own (the insert opens and commits it; a failure drops it), with
// the reform's taxes of its day: the source's lines keep their CST, a receipt's take their products'.
void Grava(TNFe& nota) {
  // The taxes come before the insert because they are computed on the note held in memory, and the
  // insert is what writes it.
  CalculaIbsCbsDaNota(nota);
  nota.Insere();
}

// The cast is only there to call FindField on a const dataset; nothing is changed. A missing
// column and a null both give 0.0, so the sums need no test of their own.
double Numero(const qv::data::DataSet& ds, const char* campo) {
  const auto* f = const_cast<qv::data::DataSet&>(ds).FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

}  // namespace ajuste_detail

using namespace ajuste_detail;

// The source is loaded into this same object and turned into the new note in place, so any field
// not overwritten below is carried over as it was. The stored source stays untouched because the
// note and item keys are set to null before the insert.
bool TNFe::NFeAjuste(const std::string& pNota, std::int64_t pLocalEstoque) {
  if (!Read(pNota)) throw AppError("Registro não localizado", pNota);
  // Read has filled all nine lists. Only the items are kept: the flat sub-records are tied to
  // items by control number at save, so rows left here would be attached to the copies.
  DuplicatasNFe.clear();
  ListFormaPagamentoNFe.clear();
  ListNFeReferenciada.clear();
  for (auto* l : {&ListaDadosImportacao, &ListaDadosImportacaoAdicao, &ListaDadosRastreabilidade,
                  &ListaDadosExportacao, &ListaDadosVeiculosNovos})
    l->clear();
  // The source's access key, code, purpose and destination are taken now because the lines below
  // overwrite those fields, and the reference and the CFOP choice still need them.
  const std::string chaveOrigem = GetCampo("CHAVEACESSO").AsString();
  const std::int64_t codigoOrigem = Inteiro(*this, "CODIGO");
  const bool devolucao = Inteiro(*this, "FINALIDADENOTA") == 4;
  const int destinoOrigem = qv::text::Estreito<int>(Inteiro(*this, "INDICACAODESTINO"), "INDICACAODESTINO");
  // Only a stored 0 turns into 1; every other value turns into 0.
  const int operacao = Inteiro(*this, "TIPOOPERACAO") == 0 ? 1 : 0;
  SetCampo("TIPOOPERACAO", Variant(std::int64_t{operacao}));
  // A return cannot use plain inversion and goes by the fixed keys. A source return with
  // TIPOOPERACAO 0 and destination 2 gives operation 1 and key 378; any other note inverts its own
  // CFOP.
  const int cfop = devolucao ? CfopDevolucao(operacao, destinoOrigem)
                             : qv::core::API::InverteCfop(qv::text::Estreito<int>(Inteiro(*this, "CODCFOP"), "CODCFOP"));
  SetCampo("CODCFOP", Variant(std::int64_t{cfop}));
  Agora(*this);
  // The destination is worked out again from the new CFOP rather than copied, so that the two
  // agree; the items of a return below use this value, not the source's.
  const int destino = ClassificaOperacaoCfop(cfop);
  SetCampo("INDICACAODESTINO", Variant(std::int64_t{destino}));
  SetCampo("INDICADORPAGAMENTO", Variant(std::int64_t{0}));
  SetCampo("TIPOEMISSAO", Variant(std::int64_t{1}));
  SetCampo("XML", Variant(std::string()));
  // Boarding data describes goods leaving the country. An export that has just been reversed into
  // an entry must not keep it.
  if (destino == 3 && operacao == 0) {
    SetCampo("CODMUNCOMEXTERIOR", Variant(std::int64_t{0}));
    SetCampo("MUNICIPIOEMBARQUE", Variant(std::string()));
    SetCampo("UFEMBARQUE", Variant(std::string()));
  }
  ListNFeReferenciada.push_back(Referencia(chaveOrigem, 1, codigoOrigem));
  ListFormaPagamentoNFe.push_back(PagamentoSemPagamento());
  // Access key, protocol and receipt belong to the source's authorisation. They are emptied so
  // that the new note starts as an unsent one.
  SetCampo("CHAVEACESSO", Variant(std::string()));
  SetCampo("STATUS", Variant("G"));
  SetCampo("PROTOCOLO", Variant(std::string()));
  SetCampo("RECIBO", Variant(std::string()));
  LimpaTransporteFatura(*this);
  // Null keys make each item a new row of the new note; with the old ones it would still point at
  // the source's rows.
  for (auto& item : ListItem) {
    item->SetCampo("CODIGO", Variant::Null());
    item->SetCampo("CODIGONFE", Variant::Null());
    // Each item inverts its own CFOP, not the header's, so a note mixing several operations keeps
    // its mix.
    const int proprio = qv::text::Estreito<int>(Inteiro(*item, "CODCFOP"), "CODCFOP");
    item->SetCampo("CODCFOP", Variant(std::int64_t{devolucao ? CfopDevolucao(operacao, destino)
                                                             : qv::core::API::InverteCfop(proprio)}));
    // Only items without a location are filled; the others go back to where they were moved. With
    // the default argument the field simply stays 0.
    if (Inteiro(*item, "LOCALESTOQUE") == 0) item->SetCampo("LOCALESTOQUE", Variant(pLocalEstoque));
  }
  // A new note of the source's series: key, number and access code are drawn at the insert.
  SetCampo("CODIGO", Variant::Null());
  SetCampo("NUMERONFE", Variant(std::int64_t{0}));
  SetCampo("CODIGONUMERICONFE", Variant(std::int64_t{0}));
  SetCampo("FINALIDADENOTA", Variant(std::int64_t{3}));
  // An adjusting note is built from no registered origin. Clearing this keeps the insert from
  // marking documents left over from an earlier use of the object.
  Origem = {};
  Grava(*this);
  return true;
}

// NFeAjusteNFCe reads these columns by name, so a column renamed or dropped here has to change in
// its item loop too.
void TNFe::CriaCamposCdsPesquisaNFceItem(qv::data::DataSet& cds) {
  using enum qv::data::TFieldType;
  // Closing and clearing first lets a dataset that was already in use be passed in; its former
  // columns would otherwise remain beside the new ones.
  cds.Close();
  cds.ClearFieldDefs();
  for (const char* c : {"CODPRODUTO"}) cds.AddFieldDef(c, ftInteger);
  cds.AddFieldDef("ITEMGORJETA", ftString, 1);
  cds.AddFieldDef("ITEMCOUVERT", ftString, 1);
  cds.AddFieldDef("CODUNIDADE", ftInteger);
  cds.AddFieldDef("INFADICIONAL", ftMemo);
  for (const char* c : {"INDTOTAL", "CODCFOP", "CODCST", "CODCSTORIGEM"}) cds.AddFieldDef(c, ftInteger);
  for (const char* c : {"ALIQUOTAICMS", "ALIQUOTAPIS", "ALIQUOTACOFINS", "PERCENTREDBC"}) cds.AddFieldDef(c, ftFloat);
  for (const char* c : {"CODCSTPIS", "CODCSTCOFINS", "CODCSOSN"}) cds.AddFieldDef(c, ftInteger);
  for (const char* c : {"IMPFEDERAL", "IMPESTADUAL", "IMPMUNICIPAL", "VLUNITARIO"}) cds.AddFieldDef(c, ftFloat);
  for (const char* c : {"CODANP", "CODUNITRIB"}) cds.AddFieldDef(c, ftInteger);
  for (const char* c : {"QUANTTRIB", "CUSTOITEM", "QUANTIDADE", "VALORDESCONTO", "VALOROUTRASDESPESAS", "VALORBCICMS",
                        "VALORICMS", "VALORBCICMSST", "VALORICMSST", "VALORIMPOSTOITEM", "VALORBCPIS", "VALORBCCOFINS",
                        "VALORPIS", "VALORCOFINS", "VALOROUTROS", "VALORISENTO", "DESCONTO", "VALORTOTAL"})
    cds.AddFieldDef(c, ftFloat);
  cds.CreateDataSet();
}

// The query supplies the grouped items, the header is filled, each row becomes an item while the
// totals build up, and numbering is settled last. Giving up at that point therefore leaves this
// object filled but nothing stored.
bool TNFe::NFeAjusteNFCe(const TListaObjetos& pListaNFCe, const NumeracaoInicial& numeracao) {
  if (pListaNFCe.empty()) throw AppError("Nenhum registro selecionado para a inclusão da NF-e!");
  std::vector<Variant> codigos;
  for (const auto& c : pListaNFCe) codigos.push_back(Variant(Inteiro(*c, "CODIGO")));
  qv::data::DataSet itens;
  CriaCamposCdsPesquisaNFceItem(itens);
  qv::reports::TConsulta q;
  q.SetFiltroViewLista("CODNFCE", qv::core::ftInteger, qv::core::tcIn,
                       qv::core::TFiltro::GeraArrayFiltro(codigos, qv::core::ftInteger));
  q.PesquisaItensNfceNfeAjuste(itens);
  DuplicatasNFe.clear();
  ListFormaPagamentoNFe.clear();
  ListNFeReferenciada.clear();
  ListItem.clear();

  // The first location flagged PRINCIPAL serves the header and every item; with none flagged the
  // code is 0.
  qv::core::TClasseBase local("TLocalEstoque");
  local.SetFiltro("PRINCIPAL", qv::core::tcIgual, Variant("S"));
  const auto locais = local.BDToList();
  const std::int64_t principal = locais.empty() ? 0 : Inteiro(*locais.front(), "CODIGO");

  // The header's CFOP comes from the first row, inverted, so the cursor must stand there; an empty
  // result inverts 0 instead.
  itens.First();
  SetCampo("TIPOOPERACAO", Variant(std::int64_t{0}));
  SetCampo("INDICACAODESTINO", Variant(std::int64_t{1}));
  SetCampo("CODCFOP", Variant(std::int64_t{qv::core::API::InverteCfop(
                          itens.IsEmpty() ? 0 : qv::text::Estreito<int>(itens.FieldByName("CODCFOP").AsInteger(), "CODCFOP"))}));
  // The first receipt's recipient stands for the whole note.
  SetCampo("CODDESTINATARIO", pListaNFCe.front()->GetCampo("CODDESTINATARIO"));
  Agora(*this);
  SetCampo("MODELONOTA", Variant(std::int64_t{55}));
  SetCampo("INDICADORPAGAMENTO", Variant(std::int64_t{0}));
  SetCampo("TIPOEMISSAO", Variant(std::int64_t{1}));
  SetCampo("FINALIDADENOTA", Variant(std::int64_t{3}));
  SetCampo("STATUS", Variant("G"));
  SetCampo("ALTERAESTOQUE", Variant("S"));
  LimpaTransporteFatura(*this);
  SetCampo("LOCALESTOQUE", Variant(principal));
  SetCampo("AMBIENTE", Variant(std::int64_t{qv::reports::TConsulta::Ambiente(qv::reports::adNFe)}));
  SetCampo("DESCONTORATEADO", Variant("N"));
  SetCampo("NFEVERSAOQUORVANE", Variant(qv::os::Versao::Programa()));
  // The document's verProc: required by the layout, a note without it could never be sent.
  SetCampo("VERSAOPROC", Variant(qv::os::Versao::Programa()));
  SetCampo("USUARIO", Variant(qv::core::SessaoAtiva().IDUsuario()));
  SetCampo("CODEMPRESA", Variant(qv::core::SessaoAtiva().IDEmpresa()));

  // Sums in four-decimal fixed point, as the record stores money.
  Currency bcIcms, icms, bcSt, st, produtos, outras, impostos, desconto, pis, cofins;
  int l = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // Reads a column of the current row as four-decimal money, with null as zero. It captures the
    // dataset by reference, so its result follows the cursor.
    auto v = [&](const char* c) { return Currency::FromDouble(Numero(itens, c)); };
    auto i = Nova("TNFeItem");
    i->SetCampo("CONTROLEITEM", Variant(std::int64_t{++l}));
    // A tip takes precedence over a cover charge when a row carries both flags. Neither has a
    // product, so CODPRODUTO is set only on ordinary rows.
    const bool gorjeta = itens.FieldByName("ITEMGORJETA").AsString() == "S";
    const bool couvert = !gorjeta && itens.FieldByName("ITEMCOUVERT").AsString() == "S";
    if (gorjeta) i->SetCampo("GORJETA", Variant("S"));
    if (couvert) i->SetCampo("COUVERT", Variant("S"));
    if (!gorjeta && !couvert) i->SetCampo("CODPRODUTO", itens.FieldByName("CODPRODUTO").Value());
    i->SetCampo("CODCFOP", Variant(std::int64_t{
                               qv::core::API::InverteCfop(qv::text::Estreito<int>(itens.FieldByName("CODCFOP").AsInteger(), "CODCFOP"))}));
    const Currency quantidade = v("QUANTIDADE"), total = v("VALORTOTAL");
    i->SetCampo("CODUNIDADE", itens.FieldByName("CODUNIDADE").Value());
    i->SetCampo("QUANTIDADE", Variant(quantidade));
    i->SetCampo("VALORDESCONTO", Variant(v("VALORDESCONTO")));
    i->SetCampo("VALOROUTRASDESPESAS", Variant(v("VALOROUTRASDESPESAS")));
    // The unit price is derived from the row's total: 10.00 over 3 units is stored as 3.3333. A
    // zero quantity gives a zero price instead of a division by zero.
    const double q = quantidade.ToDouble();
    i->SetCampo("VALORUNITARIO", Variant(Currency::FromDouble(q != 0 ? total.ToDouble() / q : 0.0)));
    // The item's total is net, while TOTALPRODUTOS adds up the gross one: 10.00 less a discount of
    // 1.00 plus 0.50 of other expenses stores 9.50 here and adds 10.00 there.
    i->SetCampo("VALORTOTAL", Variant((total - v("VALORDESCONTO") + v("VALOROUTRASDESPESAS")).Arredonda(2)));
    i->SetCampo("INDICADORTOTAL", itens.FieldByName("INDTOTAL").Value());
    // Taxable unit, quantity and amount per unit come from one call so that the three fit
    // together.
    const auto u = calc::UnidadeTributadaDoItem(itens.FieldByName("CODUNITRIB").AsInteger(), v("QUANTTRIB"),
                                                itens.FieldByName("CODUNIDADE").AsInteger(), quantidade);
    i->SetCampo("QUANTIDADEUNITTRIBUTADA", Variant(u.porUnidade));
    i->SetCampo("QUANTIDADETRIBUTADA", Variant(u.quantidade));
    i->SetCampo("CODUNIDADETRIBUTADA", Variant(u.unidade));
    i->SetCampo("ALIQUOTAISS", Variant(Currency()));
    for (const char* c : {"CODCST", "CODCSTORIGEM", "CODCSOSN", "CODCSTPIS", "CODCSTCOFINS"})
      i->SetCampo(c, itens.FieldByName(c).Value());
    for (const char* c : {"ALIQUOTAICMS", "VALORBCICMS", "VALORICMS", "VALORBCICMSST", "VALORICMSST",
                          "VALORIMPOSTOITEM", "VALORBCPIS", "VALORBCCOFINS", "ALIQUOTAPIS", "ALIQUOTACOFINS",
                          "VALORPIS", "VALORCOFINS", "VALOROUTROS", "VALORISENTO", "DESCONTO"})
      i->SetCampo(c, Variant(v(c)));
    // The columns above keep their name on the item; from here on several are renamed, so they
    // cannot join that loop.
    i->SetCampo("PERCENTUALREDBC", Variant(v("PERCENTREDBC")));
    i->SetCampo("DESCONTOPERCENTUAL", Variant("N"));
    i->SetCampo("IMPOSTOFEDERAL", Variant(v("IMPFEDERAL")));
    i->SetCampo("IMPOSTOESTADUAL", Variant(v("IMPESTADUAL")));
    i->SetCampo("IMPOSTOMUNICIPAL", Variant(v("IMPMUNICIPAL")));
    i->SetCampo("LOCALESTOQUE", Variant(principal));
    i->SetCampo("INFADICIONAIS", itens.FieldByName("INFADICIONAL").Value());
    i->SetCampo("MOVIMENTAESTOQUE", Variant("S"));
    if (itens.FieldByName("CODANP").AsInteger() > 0) i->SetCampo("ANP", itens.FieldByName("CODANP").Value());
    i->SetCampo("VALORCUSTO", Variant(v("CUSTOITEM")));
    // The unrounded cost is multiplied, not the four-decimal one: 0.33333 times 1000 gives 333.33,
    // where 0.3333 would give 333.30.
    i->SetCampo("VALORCUSTOTOTAL", Variant(Currency::FromDouble(Numero(itens, "CUSTOITEM") * q)));
    bcIcms += v("VALORBCICMS");
    icms += v("VALORICMS");
    bcSt += v("VALORBCICMSST");
    st += v("VALORICMSST");
    // Each row is rounded to cents before it is added. Two rows of 1.004 sum to 2.00, as the
    // printed lines do, and not to 2.01.
    produtos += total.Arredonda(2);
    outras += v("VALOROUTRASDESPESAS");
    impostos += v("VALORIMPOSTOITEM");
    desconto += v("VALORDESCONTO");
    pis += v("VALORPIS");
    cofins += v("VALORCOFINS");
    ListItem.push_back(std::move(i));
  }
  OrdenarItens();
  SetCampo("TOTALBCICMS", Variant(bcIcms));
  SetCampo("TOTALICMS", Variant(icms));
  SetCampo("TOTALBCICMSST", Variant(bcSt));
  SetCampo("TOTALICMSST", Variant(st));
  SetCampo("TOTALPRODUTOS", Variant(produtos));
  SetCampo("TOTALDESCONTO", Variant(desconto));
  SetCampo("TOTALPIS", Variant(pis));
  SetCampo("TOTALCOFINS", Variant(cofins));
  SetCampo("TOTALOUTRASDESPESAS", Variant(outras));
  SetCampo("TOTALIMPOSTONOTA", Variant(impostos));
  // ICMS, PIS and COFINS are already inside the prices and are not added; ICMS-ST is charged on
  // top. Products 100.00, ST 5.00, other expenses 2.00 and discount 10.00 give 97.00.
  SetCampo("TOTALNOTA", Variant((produtos + st + outras - desconto).Arredonda(2)));
  for (const auto& c : pListaNFCe)
    ListNFeReferenciada.push_back(Referencia(c->GetCampo("CHAVEACESSO").AsString(), 3, Inteiro(*c, "CODIGO")));
  ListFormaPagamentoNFe.push_back(PagamentoSemPagamento());

  SetCampo("CODIGO", Variant::Null());
  SetCampo("CODIGONUMERICONFE", Variant(std::int64_t{0}));
  const auto par = GeraSerieNumero(-1);
  int serie = par[0], numero = par[1];
  // Number 1 means that the series holds nothing yet. Without a callback nobody can confirm it,
  // which counts as giving up.
  if (numero == 1) {
    // No note yet in the highest series: the user confirms where the numbering starts.
    const auto escolha = numeracao ? numeracao(serie, 1) : std::optional<std::pair<int, int>>{};
    if (!escolha) return false;
    serie = escolha->first;
    numero = escolha->second;
  }
  // This pair is only a proposal until the insert: if another note takes the number meanwhile,
  // Insere stores the next one and AvisoNumero tells.
  SetCampo("SERIENOTA", Variant(std::int64_t{serie}));
  SetCampo("NUMERONFE", Variant(std::int64_t{numero}));
  Origem = {};
  Grava(*this);
  return true;
}

}  // namespace qv::nfe
