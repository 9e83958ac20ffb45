/*
 * Computes the IBS, CBS and selective tax of an item and lists what keeps a note from being sent.
 * The tables are loaded once from CSV text into TabelaIbsCbs, which the Contexto then carries to
 * both halves. The calculation accepts unknown codes and absent rates by leaving zeros;
 * PendenciasIbsCbs looks up the same codes and rates and turns those gaps into messages, so a
 * change to the defaults or the look-up affects both. An item's PIS, COFINS, ICMS and ISS must be
 * computed before its IBS/CBS, since the base subtracts them. Dates are yyyymmdd integers
 * throughout, which compare in calendar order.
 */
#include "fiscal/nfe/calc/IbsCbs.h"

#include "platform/data/DateTime.h"
#include "platform/text/Csv.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "platform/text/Inteiro.h"

#include "fiscal/nfe/calc/EmLugar.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/IbsCbsSimples.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qv::nfe::calc {

// These are the same words the rates file carries in its "tributo" column, which
// TabelaIbsCbsDosArquivos compares literally.
std::string_view CodigoTributo(TributoIbsCbs t) {
  switch (t) {
    case TributoIbsCbs::CBS: return "CBS";
    case TributoIbsCbs::IBSUF: return "IBSUF";
    case TributoIbsCbs::IBSMUN: return "IBSMUN";
  }
  return {};
}

std::string_view NomeTributo(TributoIbsCbs t) {
  switch (t) {
    case TributoIbsCbs::CBS: return "CBS";
    case TributoIbsCbs::IBSUF: return "IBS estadual";
    case TributoIbsCbs::IBSMUN: return "IBS municipal";
  }
  return {};
}

// Compares whole names between commas, with the spaces around them trimmed, so "CTe" does not
// match an entry "CTeOS". An empty list permits no document.
bool ClassificacaoIbsCbs::Permite(std::string_view documento) const {
  qv::text::ExigeDocumentoCClassTrib(documento);
  std::string_view lista = documentos;
  while (!lista.empty()) {
    const auto virgula = lista.find(',');
    std::string_view d = lista.substr(0, virgula);
    while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    if (d == documento) return true;
    if (virgula == std::string_view::npos) break;
    lista.remove_prefix(virgula + 1);
  }
  return false;
}

// CSTs, classifications and presumed credits are keyed by code, so defining a code again replaces
// it. Rates are appended instead, because one tax has many rows by period and place, and their
// order decides ties in Aliquota.
void TabelaIbsCbs::DefineCst(CstIbsCbs c) { csts_[c.cst] = c; }
void TabelaIbsCbs::DefineClassificacao(ClassificacaoIbsCbs c) { classificacoes_[c.codigo] = std::move(c); }
void TabelaIbsCbs::DefineAliquota(AliquotaIbsCbs a) { aliquotas_.push_back(std::move(a)); }
void TabelaIbsCbs::DefineCreditoPresumido(CreditoPresumidoIbsCbs c) { creditos_[c.codigo] = c; }

// The look-ups return a pointer into the table, or null for an unknown code; it must not outlive
// the table.
const CstIbsCbs* TabelaIbsCbs::Cst(int cst) const {
  const auto it = csts_.find(cst);
  return it == csts_.end() ? nullptr : &it->second;
}

const ClassificacaoIbsCbs* TabelaIbsCbs::Classificacao(int codigo) const {
  const auto it = classificacoes_.find(codigo);
  return it == classificacoes_.end() ? nullptr : &it->second;
}

const CreditoPresumidoIbsCbs* TabelaIbsCbs::CreditoPresumido(int codigo) const {
  const auto it = creditos_.find(codigo);
  return it == creditos_.end() ? nullptr : &it->second;
}

// Picks the most specific row in force on the day: a municipality's (level 2) over a state's (1)
// over a general one (0), even when the general one started later. Both ends of the period are
// inclusive and an end of 0 leaves it open. A row that names both a state and a municipality must
// match both. Null when no row fits.
const AliquotaIbsCbs* TabelaIbsCbs::Aliquota(TributoIbsCbs t, int data, std::string_view uf, int municipio) const {
  const AliquotaIbsCbs* melhor = nullptr;
  // Starting below every real level makes the first matching row win, so melhor is set before the
  // tie test reads its start.
  int nivelMelhor = -1;
  for (const auto& a : aliquotas_) {
    if (a.tributo != t || a.inicio > data || (a.fim != 0 && a.fim < data)) continue;
    if (!a.uf.empty() && a.uf != uf) continue;
    if (a.municipio != 0 && a.municipio != municipio) continue;
    const int nivel = a.municipio != 0 ? 2 : !a.uf.empty() ? 1 : 0;
    // Of two rows starting the same day the one defined later: a loaded act's over the table's own.
    if (nivel > nivelMelhor || (nivel == nivelMelhor && a.inicio >= melhor->inicio)) {
      melhor = &a;
      nivelMelhor = nivel;
    }
  }
  return melhor;
}

namespace {

// Accepts digits only: a blank, a sign, a decimal point or a number too large for an int gives -1,
// which the callers take as "no code".
int Numero(const std::string& s) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return -1;
  return qv::text::LeInteiro<int>(s).value_or(-1);
}

// A day of the tables as yyyymmdd: ISO, dd/mm/yyyy, or the day number a spreadsheet saved in its
// place (the official table gives 410028's start as 46023, 1 January 2026); 0 when blank or unread.
int DiaOficial(const std::string& s) {
  std::optional<qv::data::Date> d = qv::data::Date::Parse(s);
  if (!d && s.size() == 5 && Numero(s) > 0) d = qv::data::Date::FromSerial(Numero(s));
  // 1 January 2026 becomes 2026 x 10000 + 1 x 100 + 1 = 20260101.
  return d ? d->Ano() * 10000 + d->Mes() * 100 + d->Dia() : 0;
}

}  // namespace

// Columns are found by their header names, so these must match the files to the letter. A row
// whose code cannot be read is skipped without an error, and the rest of the file still loads.
TabelaIbsCbs TabelaIbsCbsDosArquivos(std::string_view csts, std::string_view classificacoes, std::string_view aliquotas,
                                     std::string_view creditos) {
  TabelaIbsCbs t;
  const qv::text::TabelaCsv cst(csts), cls(classificacoes), aliq(aliquotas), cred(creditos);
  for (std::size_t i = 0; i < cst.Registros(); ++i) {
    const auto um = [&](const char* coluna) { return cst.Campo(i, coluna) == "1"; };
    const int codigo = Numero(cst.Campo(i, "CST-IBS/CBS"));
    if (codigo < 0) continue;
    // The values fill CstIbsCbs by position, so their order must follow its fields. The presumed
    // credit's column is accepted under two header spellings, with and without a space after
    // "ind_".
    t.DefineCst({codigo, um("ind_gIBSCBS"), um("ind_gRed"), um("ind_gTransfCred"), um("ind_gDif"), um("ind_gIBSCBSMono"),
                 um("ind_ gCredPresIBSZFM") || um("ind_gCredPresIBSZFM"), um("ind_gAjusteCompet"), um("ind_RedutorBC")});
  }
  for (std::size_t i = 0; i < cls.Registros(); ++i) {
    const auto campo = [&](const char* coluna) -> const std::string& { return cls.Campo(i, coluna); };
    ClassificacaoIbsCbs c;
    c.codigo = Numero(campo("cClassTrib"));
    c.cst = Numero(campo("CST-IBS/CBS"));
    if (c.codigo < 0 || c.cst < 0) continue;
    c.nome = campo("Nome cClassTrib");
    c.descricao = campo("Descrição cClassTrib");
    // A blank or unreadable reduction counts as zero, that is, the full rate.
    c.reducaoIbs = Currency::Parse(campo("pRedIBS")).value_or(Currency());
    c.reducaoCbs = Currency::Parse(campo("pRedCBS")).value_or(Currency());
    c.tributacaoRegular = campo("ind_gTribRegular") == "1";
    c.creditoPresumido = campo("ind_gCredPresOper") == "1";
    c.estornoCredito = campo("ind_gEstornoCred") == "1";
    c.inicio = DiaOficial(campo("dIniVig"));
    c.fim = DiaOficial(campo("dFimVig"));
    // Joins the names of the documents marked "1" with commas, the form Permite splits again.
    for (const auto& d : qv::text::kDocumentosCClassTrib)
      if (campo(d.coluna) == "1") c.documentos += (c.documentos.empty() ? "" : ",") + std::string(d.nome);
    c.anexo = std::max(0, Numero(campo("ANEXO")));
    t.DefineClassificacao(std::move(c));
  }
  for (std::size_t i = 0; i < cred.Registros(); ++i) {
    const int codigo = Numero(cred.Campo(i, "cCredPres"));
    if (codigo < 0) continue;
    t.DefineCreditoPresumido({codigo, cred.Campo(i, "ind_DeduzCredPres") == "1", cred.Campo(i, "ind_gIBSCredPres") == "1",
                              cred.Campo(i, "ind_gCBSCredPres") == "1"});
  }
  for (std::size_t i = 0; i < aliq.Registros(); ++i) {
    const auto campo = [&](const char* coluna) -> const std::string& { return aliq.Campo(i, coluna); };
    AliquotaIbsCbs a;
    if (campo("tributo") == "CBS") a.tributo = TributoIbsCbs::CBS;
    else if (campo("tributo") == "IBSUF") a.tributo = TributoIbsCbs::IBSUF;
    else if (campo("tributo") == "IBSMUN") a.tributo = TributoIbsCbs::IBSMUN;
    else continue;
    a.uf = campo("uf");
    // A blank municipality becomes 0, which Aliquota reads as a row for any municipality.
    a.municipio = std::max(0, Numero(campo("municipio")));
    a.inicio = DiaOficial(campo("inicio"));
    a.fim = DiaOficial(campo("fim"));
    // An empty cell leaves the rate unset, which is not a rate of zero: the calculation uses 0 for
    // both, but PendenciasIbsCbs holds the note back only for the unset one and names the row's
    // act.
    if (!campo("aliquota").empty()) a.aliquota = Currency::Parse(campo("aliquota"));
    a.ato = campo("ato");
    // A row without a readable start is dropped; kept with 0, it would apply to every day up to
    // its end.
    if (a.inicio > 0) t.DefineAliquota(std::move(a));
  }
  return t;
}

// Any regime not listed counts as 3, the code for which IbsCbsDevido has the earlier start.
int CrtDoRegime(int tipoImposto) {
  switch (tipoImposto) {
    case 3: return 1;
    case 6: return 2;
    case 4: return 4;
    default: return 3;
  }
}

// For example, on 1 June 2026 a CRT of 3 owes the taxes and a CRT of 1 does not; the others begin
// on 4 January 2027.
bool IbsCbsDevido(int data, int crt) { return crt == 3 ? data >= 20260101 : data >= 20270104; }

// A note without an issue date counts as issued on 1 January of its year: 2026 gives 20260101.
int DataDaNota(const Cabecalho& cab) { return cab.DATAEMISSAO > 0 ? cab.DATAEMISSAO : cab.ANOEMISSAO * 10000 + 101; }

bool PisCofinsExtintos(const Cabecalho& cab) { return DataDaNota(cab) >= 20270101; }

// Finality 5 is a credit note, whose kind 3 is the exception here, and 6 is a debit note.
bool NotaSoIbsCbs(const Cabecalho& cab) {
  return (cab.FINALIDADENOTA == 5 && cab.TIPONOTACREDITO != 3) || cab.FINALIDADENOTA == 6;
}

// A negative CST means none was given and counts as 000; zero is a real code.
int CstDoItem(const Item& item) { return item.CSTIBSCBS < 0 ? 0 : item.CSTIBSCBS; }

// Only CST 000 has a default classification, 000001. For another CST the result 0 means it is
// missing, which PendenciasIbsCbs reports.
int ClassificacaoDoItem(const Item& item) {
  if (item.CCLASSTRIB > 0) return item.CCLASSTRIB;
  return CstDoItem(item) == 0 ? 1 : 0;
}

// Starts from the product's own codes and replaces them where the CFOP alone decides. Only the
// digits count, so "5.152" and "5152" both give direction 5 and group 152, a transfer, hence
// 410002. Entries, returns (finality 4) and a CFOP without exactly four digits keep the product's
// codes.
ClassificacaoDaLinha ClassificacaoPorOperacao(int cstProduto, int classificacaoProduto, std::string_view cfop,
                                              int finalidade) {
  std::string digitos;
  for (char c : cfop)
    if (c >= '0' && c <= '9') digitos += c;
  const ClassificacaoDaLinha produto{cstProduto, classificacaoProduto, false};
  if (digitos.size() != 4 || finalidade == 4) return produto;
  const char sentido = digitos[0];
  const int grupo = qv::text::LeInteiro<int>(digitos.substr(1)).value_or(0);
  if (sentido != '5' && sentido != '6' && sentido != '7') return produto;
  // Transfers of production, goods, fixed assets, materials for use and fuels between establishments.
  constexpr int kTransferencias[] = {151, 152, 153, 155, 156, 408, 409, 552, 557, 658, 659};
  if (std::find(std::begin(kTransferencias), std::end(kTransferencias), grupo) != std::end(kTransferencias))
    return {410, 410002, false};
  // Tested before the exit abroad, so 7.910 gets 410003 and not 410004.
  if (grupo == 910) return {410, 410003, true};
  // An exit abroad, but a return of what came from abroad (7.2xx).
  if (sentido == '7' && grupo / 100 != 2) return {410, 410004, false};
  return produto;
}

namespace {

// Without the tables nothing is computed, even on a note that owes the taxes; PendenciasIbsCbs
// then stops that note with its own message.
bool Devido(const Cabecalho& cab, const Contexto& ctx) {
  return ctx.IbsCbs && IbsCbsDevido(DataDaNota(cab), CrtDoRegime(ctx.TipoImposto));
}

// The IBS/CBS/IS figures the rules compute; what the user types (deferral percentages, the tax given
// back, transfers, adjustments, reversals, the presumed credit's code and rates, the regular
// taxation's codes, the single-phase rates and the IS's codes and rate) stays.
void ZeraCalculados(Item& item) {
  item.VALORBCIBSCBS = kZero;
  for (Currency* c : {&item.ALIQUOTAIBSUF, &item.PERCREDUCAOIBSUF, &item.ALIQUOTAEFETIVAIBSUF, &item.VALORDIFERIMENTOIBSUF,
                      &item.VALORIBSUF, &item.ALIQUOTAIBSMUN, &item.PERCREDUCAOIBSMUN, &item.ALIQUOTAEFETIVAIBSMUN,
                      &item.VALORDIFERIMENTOIBSMUN, &item.VALORIBSMUN, &item.VALORIBS, &item.ALIQUOTACBS,
                      &item.PERCREDUCAOCBS, &item.ALIQUOTAEFETIVACBS, &item.VALORDIFERIMENTOCBS, &item.VALORCBS,
                      &item.ALIQUOTAREGIBSUF, &item.VALORREGIBSUF, &item.ALIQUOTAREGIBSMUN, &item.VALORREGIBSMUN,
                      &item.ALIQUOTAREGCBS, &item.VALORREGCBS, &item.ALIQUOTACOMPRAGOVIBSUF, &item.VALORCOMPRAGOVIBSUF,
                      &item.ALIQUOTACOMPRAGOVIBSMUN, &item.VALORCOMPRAGOVIBSMUN, &item.ALIQUOTACOMPRAGOVCBS,
                      &item.VALORCOMPRAGOVCBS, &item.VALORIBSMONO, &item.VALORCBSMONO, &item.VALORCREDPRESIBS,
                      &item.VALORCREDPRESCBS, &item.VALORBCIS, &item.VALORIS})
    *c = kZero;
}

// The base of the selective tax (rule UB05-10) and, with the IS itself, of the IBS and the CBS (rule
// UB16-10): the operation's value with freight, insurance, other charges and import tax, less the
// discount and the taxes "inside" it (PIS, COFINS, ICMS with its FCP and the destination's share, ISS).
Exato BaseSemIs(const Item& item) {
  // A total of 1000.00 with ICMS 180.00, PIS 16.50 and COFINS 76.00 gives 727.50. The result stays
  // unrounded and may be negative; the caller handles both.
  return Exato(item.VALORTOTAL) + item.VALORFRETE + item.VALORSEGURO + item.VALORIMPOSTOIMPORTACAO - item.VALORPIS -
         item.VALORCOFINS - item.VALORICMS - item.VALORICMSUFDEST - item.VALORICMSFCP - item.VALORFCPUFDESTINO -
         item.VALORISS;
}

Currency NaoNegativo(Currency c) { return c < kZero ? kZero : c; }

// Pointers to one tax's fields in Item, so that a single loop computes the state IBS, the
// municipal IBS and the CBS with the same steps.
struct Parcela {
  Currency Item::*aliquota;
  Currency Item::*reducao;
  Currency Item::*efetiva;
  Currency Item::*percDiferimento;
  Currency Item::*diferimento;
  Currency Item::*devolvido;
  Currency Item::*valor;
  Currency Item::*aliquotaRegular;
  Currency Item::*valorRegular;
  Currency Item::*aliquotaCompraGov;
  Currency Item::*valorCompraGov;
  TributoIbsCbs tributo;
};

// The order state, municipality, CBS is the one Realocadas expects in its array. Within a row all
// pointers but the last have the same type, so the compiler does not notice two fields swapped.
constexpr std::array<Parcela, 3> kParcelas{{
    {&Item::ALIQUOTAIBSUF, &Item::PERCREDUCAOIBSUF, &Item::ALIQUOTAEFETIVAIBSUF, &Item::PERCDIFERIMENTOIBSUF,
     &Item::VALORDIFERIMENTOIBSUF, &Item::VALORDEVOLVIDOIBSUF, &Item::VALORIBSUF, &Item::ALIQUOTAREGIBSUF,
     &Item::VALORREGIBSUF, &Item::ALIQUOTACOMPRAGOVIBSUF, &Item::VALORCOMPRAGOVIBSUF, TributoIbsCbs::IBSUF},
    {&Item::ALIQUOTAIBSMUN, &Item::PERCREDUCAOIBSMUN, &Item::ALIQUOTAEFETIVAIBSMUN, &Item::PERCDIFERIMENTOIBSMUN,
     &Item::VALORDIFERIMENTOIBSMUN, &Item::VALORDEVOLVIDOIBSMUN, &Item::VALORIBSMUN, &Item::ALIQUOTAREGIBSMUN,
     &Item::VALORREGIBSMUN, &Item::ALIQUOTACOMPRAGOVIBSMUN, &Item::VALORCOMPRAGOVIBSMUN, TributoIbsCbs::IBSMUN},
    {&Item::ALIQUOTACBS, &Item::PERCREDUCAOCBS, &Item::ALIQUOTAEFETIVACBS, &Item::PERCDIFERIMENTOCBS,
     &Item::VALORDIFERIMENTOCBS, &Item::VALORDEVOLVIDOCBS, &Item::VALORCBS, &Item::ALIQUOTAREGCBS, &Item::VALORREGCBS,
     &Item::ALIQUOTACOMPRAGOVCBS, &Item::VALORCOMPRAGOVCBS, TributoIbsCbs::CBS},
}};

// In a government purchase from 2027 the tax goes to the purchasing sphere (art. 473 of LC 214/2025):
// the other spheres' rates are zero and the purchaser's takes them (rule B32-10), the CBS staying apart
// until 2032.
std::array<Currency, 3> Realocadas(std::array<Currency, 3> p, int ente, int ano) {
  // Moves rates without changing their sum. With 10, 2 and 8 for state, municipality and CBS,
  // purchaser 1 gets a CBS of 20 from 2027 on; purchaser 4 gets a municipal rate of 12 beside the
  // CBS of 8 until 2032, and of 20 from 2033.
  if (ente == 0 || ano < 2027) return p;
  Currency& uf = p[0];
  Currency& mun = p[1];
  Currency& cbs = p[2];
  const bool comCbs = ano >= 2033;
  switch (ente) {
    case 1:
      cbs += uf + mun;
      uf = mun = kZero;
      break;
    case 2:
    case 3:
      uf += mun + (comCbs ? cbs : kZero);
      mun = kZero;
      if (comCbs) cbs = kZero;
      break;
    case 4:
      mun += uf + (comCbs ? cbs : kZero);
      uf = kZero;
      if (comCbs) cbs = kZero;
      break;
    default: break;
  }
  return p;
}

// The effective rate: the rate less the classification's reduction and a government purchase's
// reducer, to four decimals (rules UB28-10, UB47-10, UB66-10).
Currency Efetiva(Currency aliquota, Currency reducao, Currency redutor) {
  // The two cuts multiply, they do not add: a rate of 10 with a reduction of 60 and a reducer of
  // 10 gives 10 x 0.4 x 0.9 = 3.6, not 3.
  return (Exato(aliquota) * (kCem - reducao) / kCem * (kCem - redutor) / kCem).Quatro();
}

// Reads the item's final IBS, CBS and selective tax, so it must run after every step that sets
// them. An item that does not count in the note's total is worth zero here, though its taxes are
// still computed.
Currency ValorItem(const Item& item, const Cabecalho& cab) {
  if (item.INDICADORTOTAL == 0) return kZero;
  Exato v = Exato(item.VALORTOTAL) + item.VALORICMSST + item.VALORICMSFCPST + item.VALORFRETE + item.VALORSEGURO +
            item.VALORIMPOSTOIMPORTACAO + item.VALORIPI - item.VALORICMSDESONERACAO;
  // In 2025 and 2026 the new taxes stay out of the item's value (rule VB01-10, exception 1).
  if (DataDaNota(cab) >= 20270101) v = v + item.VALORIBS + item.VALORCBS + item.VALORIS + item.VALORIBSMONO + item.VALORCBSMONO;
  return v.Arredonda();
}

}  // namespace

namespace emLugar {

void IbsCbs(Item& item, const Cabecalho& cab, const Contexto& ctx) {
  // Clearing comes before the test of whether the taxes are due, so an item whose note's date or
  // regime changed keeps no figures from an earlier calculation.
  ZeraCalculados(item);
  const int data = DataDaNota(cab);
  const int ano = data / 10000;
  if (!Devido(cab, ctx)) {
    IbsCbsSimples(item, cab, ctx);
    item.VALORITEM = ValorItem(item, cab);
    return;
  }
  const TabelaIbsCbs& tabela = *ctx.IbsCbs;
  // Either pointer may be null for a code the table lacks; the blocks below then leave their
  // values at zero.
  const CstIbsCbs* cst = tabela.Cst(CstDoItem(item));
  const ClassificacaoIbsCbs* classe = tabela.Classificacao(ClassificacaoDoItem(item));

  // The selective tax, from 2027, on the goods its CST is given to.
  if (ano >= 2027 && item.CSTIS >= 0) {
    item.VALORBCIS = NaoNegativo(BaseSemIs(item).Arredonda());
    // The selective tax enters the base of the other two: on 727.50 at 2% it is 14.55, and the
    // base below becomes 742.05.
    item.VALORIS = Percentual(item.ALIQUOTAIS, item.VALORBCIS);
  }
  // Taxes larger than the operation's value give a base of zero, not a negative one.
  const Currency base = NaoNegativo((BaseSemIs(item) + item.VALORIS).Arredonda());

  if (cst && cst->tributacao && classe) {
    item.VALORBCIBSCBS = base;
    std::array<Currency, 3> normais{};
    // A missing row and a row without a rate both count as zero here, so the item can still be
    // computed and saved; sending it is what the pending messages prevent.
    for (std::size_t i = 0; i < kParcelas.size(); ++i)
      if (const auto* a = tabela.Aliquota(kParcelas[i].tributo, data, cab.UFDESTINATARIO, cab.MUNICIPIODESTINO))
        normais[i] = a->aliquota.value_or(kZero);
    const bool compraGov = cab.ENTEGOVERNAMENTAL != 0;
    const Currency redutor = compraGov ? cab.PERCREDUTORCOMPRAGOV : kZero;
    // A classification of regular taxation under a condition (a suspension) charges nothing now and
    // says what the regular taxation would be (rules UB18-10 exception, UB68-10).
    const bool regular = classe->tributacaoRegular;
    // normais keeps the table's rates untouched, because the regular-taxation and
    // government-purchase fields below are filled from them and not from the rates applied.
    const std::array<Currency, 3> aplicadas =
        regular ? std::array<Currency, 3>{} : Realocadas(normais, cab.ENTEGOVERNAMENTAL, ano);
    for (std::size_t i = 0; i < kParcelas.size(); ++i) {
      const Parcela& p = kParcelas[i];
      const bool reduz = cst->reducao;
      // Both parts of the IBS share one reduction; the CBS has its own. The classification's
      // percentages count only when the CST allows a reduction.
      const Currency reducao = !reduz ? kZero : p.tributo == TributoIbsCbs::CBS ? classe->reducaoCbs : classe->reducaoIbs;
      item.*p.aliquota = aplicadas[i];
      item.*p.reducao = reducao;
      item.*p.efetiva = reduz || compraGov ? Efetiva(aplicadas[i], reducao, redutor) : aplicadas[i];
      if (cst->diferimento) {
        // A deferral without a percentage is a full one. With a base of 1000.00, an effective rate
        // of 8 and 30% deferred, 24.00 is deferred and 56.00 remains.
        if (item.*p.percDiferimento <= kZero) item.*p.percDiferimento = Currency::FromInt(100);
        item.*p.diferimento = (Exato(base) * item.*p.efetiva / kCem * item.*p.percDiferimento / kCem).Arredonda();
      } else {
        // ZeraCalculados leaves the percentage alone, so it is cleared here when the CST has no
        // deferral.
        item.*p.percDiferimento = kZero;
      }
      // The deferral and the value are rounded separately, and the deferral is zero here unless
      // the branch above set it.
      item.*p.valor = Percentual(item.*p.efetiva, base) - item.*p.diferimento - item.*p.devolvido;
      if (regular) {
        item.*p.aliquotaRegular = Efetiva(normais[i], kZero, kZero);
        item.*p.valorRegular = Percentual(item.*p.aliquotaRegular, base);
      }
      if (compraGov) {
        // Records the rates before their move to the purchaser; the value beside them still takes
        // the reduction and the reducer.
        item.*p.aliquotaCompraGov = normais[i];
        item.*p.valorCompraGov = Percentual(Efetiva(normais[i], reducao, redutor), base);
      }
    }
    if (regular) {
      // Codes not given fall back to CST 000 and classification 000001, the same defaults as for
      // the item itself.
      if (item.CSTREGIBSCBS < 0) item.CSTREGIBSCBS = 0;
      if (item.CCLASSTRIBREG <= 0) item.CCLASSTRIBREG = 1;
    }
    // Summed from the two rounded parts, and before the presumed credit, which may be deducted
    // from this sum but not from the parts.
    item.VALORIBS = item.VALORIBSUF + item.VALORIBSMUN;
    // The operation's presumed credit where the classification allows one and the user gave its code;
    // a credit the table deducts (ind_DeduzCredPres) comes off the item's IBS (rule UB54a-10).
    if (item.CODCREDPRES > 0 && classe->creditoPresumido) {
      // A base the user typed is kept; only an empty one takes the operation's base.
      if (item.VALORBCCREDPRES <= kZero) item.VALORBCCREDPRES = base;
      item.VALORCREDPRESIBS = Percentual(item.PERCCREDPRESIBS, item.VALORBCCREDPRES);
      item.VALORCREDPRESCBS = Percentual(item.PERCCREDPRESCBS, item.VALORBCCREDPRES);
      if (const auto* credito = tabela.CreditoPresumido(item.CODCREDPRES); credito && credito->deduz)
        item.VALORIBS = item.VALORIBS - item.VALORCREDPRESIBS;
    }
  }
  // The regular taxation's codes survive ZeraCalculados, so they must be reset when the
  // classification no longer calls for them.
  if (!(cst && cst->tributacao && classe && classe->tributacaoRegular)) {
    item.CSTREGIBSCBS = -1;
    item.CCLASSTRIBREG = 0;
  }
  // Single-phase taxes are an amount per unit, not a percentage: 1000 units at 0.12 give 120.00.
  // They depend on the CST alone, so they are computed even when the classification is unknown.
  if (cst && cst->monofasica) {
    // A quantity already given stays; otherwise the taxable quantity is used, and the commercial
    // one when that is zero.
    if (item.QUANTBCMONO <= kZero) item.QUANTBCMONO = item.QUANTIDADETRIBUTADA > kZero ? item.QUANTIDADETRIBUTADA : item.QUANTIDADE;
    item.VALORIBSMONO = (Exato(item.QUANTBCMONO) * item.ADREMIBS).Arredonda();
    item.VALORCBSMONO = (Exato(item.QUANTBCMONO) * item.ADREMCBS).Arredonda();
  }
  // Runs on the finished figures and before ValorItem, so that whatever it changes in the taxes is
  // in the item's value.
  IbsCbsSimples(item, cab, ctx);
  item.VALORITEM = ValorItem(item, cab);
}

}  // namespace emLugar

Item CalculaIbsCbs(Item item, const Cabecalho& cab, const Contexto& ctx) {
  return emLugar::Aplica<emLugar::IbsCbs>(item, cab, ctx);
}

namespace {

std::string Dia(int d) {
  // Ten characters for dd/mm/yyyy and the terminator.
  char t[11];
  std::snprintf(t, sizeof t, "%02d/%02d/%04d", d % 100, d / 100 % 100, d / 10000);
  return t;
}

// A classification's validity in the user's words.
std::string Vigencia(int inicio, int fim) {
  // A date of 0 is an open end and is left out of the phrase.
  if (inicio && fim) return "vigente de " + Dia(inicio) + " a " + Dia(fim);
  if (inicio) return "vigente a partir de " + Dia(inicio);
  return "vigente até " + Dia(fim);
}

// A line of revenue outside the Simples Nacional, taxed at the regular rates whatever the regime.
bool ForaDoSimples(const std::vector<LinhaIbsCbs>& linhas) {
  return std::any_of(linhas.begin(), linhas.end(), [](const LinhaIbsCbs& l) { return l.atividadeSN == 90; });
}

}  // namespace

// ato names the act a table row is waiting for; empty, when there is no row or it names no act,
// the message asks for the rate in general terms.
std::string AliquotaAusente(TributoIbsCbs t, int data, const std::string& ato) {
  const std::string tributo = std::string(t == TributoIbsCbs::CBS ? "da " : "do ") + std::string(NomeTributo(t));
  std::string r = "Não há alíquota " + tributo + " para " + std::to_string(data / 10000) + " (vigente em " + Dia(data) + "): ";
  if (ato.empty()) return r + "carregue a do ato que a fixa em " + std::string(kOndeCarregarAliquotas) + ".";
  return r + "falta o ato que a fixa, " + ato + ". O operador da instalação o carrega em " +
         std::string(kOndeCarregarAliquotas) + ".";
}

// Collects every problem instead of stopping at the first, so the user can correct them together;
// an empty list means these checks found none. The lines carry codes and stored rates, not whole
// items.
std::vector<std::string> PendenciasIbsCbs(const Cabecalho& cab, const std::vector<LinhaIbsCbs>& linhas,
                                          const Contexto& ctx) {
  std::vector<std::string> r;
  const int data = DataDaNota(cab);
  // Comes before the test for the tables, so that a note which does not owe the taxes is not held
  // back when they could not be read.
  if (!IbsCbsDevido(data, CrtDoRegime(ctx.TipoImposto))) return r;
  if (!ctx.IbsCbs) {
    r.emplace_back("As tabelas do IBS e da CBS não puderam ser lidas do servidor: a nota não foi enviada.");
    return r;
  }
  const TabelaIbsCbs& tabela = *ctx.IbsCbs;
  const std::string dia = Dia(data);
  // The classification table's names of the documents (the CT-e and the CT-e OS take this check too).
  const std::string documento = cab.MODELO == 65 ? "NFCe" : cab.MODELO == 57 ? "CTe" : cab.MODELO == 67 ? "CTeOS" : "NFe";
  const std::string nomeDocumento = cab.MODELO == 65 ? "NFC-e" : cab.MODELO == 57 ? "CT-e" : cab.MODELO == 67 ? "CT-e OS" : "NF-e";
  bool tributada = false;
  const int regimeSimples = RegimeIbsCbsDaNota(cab, ctx);
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    // A temporary item lets the codes pass through the same defaults the calculation uses, so both
    // judge the same CST and classification.
    Item i;
    i.CSTIBSCBS = linhas[n].cst;
    i.CCLASSTRIB = linhas[n].classificacao;
    const int codigoCst = CstDoItem(i), codigoClasse = ClassificacaoDoItem(i);
    char cst[4], classe[7];
    std::snprintf(cst, sizeof cst, "%03d", codigoCst);
    std::snprintf(classe, sizeof classe, "%06d", codigoClasse);
    const std::string item = "Item " + std::to_string(n + 1) + ": ";
    const CstIbsCbs* c = tabela.Cst(codigoCst);
    if (!c) {
      r.push_back(item + "o CST " + cst + " do IBS/CBS não existe na tabela.");
      // The checks that follow need both table rows, so a line lacking one ends with that single
      // message.
      continue;
    }
    const ClassificacaoIbsCbs* k = codigoClasse > 0 ? tabela.Classificacao(codigoClasse) : nullptr;
    if (!k) {
      r.push_back(item + (codigoClasse > 0 ? "a classificação tributária " + std::string(classe) + " não existe na tabela."
                                            : "falta a classificação tributária (cClassTrib) do CST " + std::string(cst) + "."));
      continue;
    }
    // Of wrong CST, document not permitted and not in force, only the first is reported for a
    // line. The CST is written digit by digit to keep its zeros: 10 becomes "010".
    if (k->cst != codigoCst)
      r.push_back(item + "a classificação tributária " + classe + " é do CST " + std::to_string(k->cst / 100) +
                  std::to_string(k->cst / 10 % 10) + std::to_string(k->cst % 10) + ", não do CST " + cst + ".");
    else if (!k->Permite(documento))
      r.push_back(item + "a classificação tributária " + classe + " não é permitida na " + nomeDocumento + ".");
    else if (!k->VigenteEm(data))
      r.push_back(item + "a classificação tributária " + classe + " não está em vigor em " + dia + " (" +
                  Vigencia(k->inicio, k->fim) + ").");
    tributada = tributada || c->tributacao;
    // Under regular taxation the stored rates are zero, and in a government purchase they may have
    // moved to the purchaser, so a comparison with the table would report differences that are
    // intended.
    if (!c->tributacao || k->tributacaoRegular || cab.ENTEGOVERNAMENTAL != 0) continue;
    constexpr TributoIbsCbs kTributos[] = {TributoIbsCbs::CBS, TributoIbsCbs::IBSUF, TributoIbsCbs::IBSMUN};
    for (int t = 0; t < 3; ++t) {
      // The stored rates are indexed in the order of kTributos, CBS first, which differs from the
      // order of kParcelas.
      const auto& gravada = linhas[n].aliquotas[t];
      const AliquotaIbsCbs* vigente = tabela.Aliquota(kTributos[t], data, cab.UFDESTINATARIO, cab.MUNICIPIODESTINO);
      // A rate absent from the table is left to the check after the loop, which reports it once
      // per tax instead of once per item.
      if (!gravada || !vigente || !vigente->aliquota || *gravada == *vigente->aliquota) continue;
      if (PagoNoDas(regimeSimples, kTributos[t]) && linhas[n].atividadeSN != 90) continue;
      const auto percentual = [](Currency v) {
        std::string x = v.Formata(2);
        return x + "%";
      };
      r.push_back(item + "a alíquota " + (kTributos[t] == TributoIbsCbs::CBS ? "da " : "do ") +
                  std::string(NomeTributo(kTributos[t])) + " gravada (" + percentual(*gravada) + ") não é a vigente em " +
                  dia + " (" + percentual(*vigente->aliquota) +
                  "): abra a nota na janela e grave-a, para que seus valores sejam calculados de novo.");
    }
  }
  if (cab.ENTEGOVERNAMENTAL != 0 && cab.MODELO == 65)
    r.emplace_back("A NFC-e não leva compra governamental: emita uma NF-e.");
  // A credit or debit note names its kind (rules B25.1-20, B25.2-20).
  if (cab.FINALIDADENOTA == 5 && cab.TIPONOTACREDITO <= 0)
    r.emplace_back("Informe o tipo da nota de crédito (página IBS/CBS).");
  if (cab.FINALIDADENOTA == 6 && cab.TIPONOTADEBITO <= 0)
    r.emplace_back("Informe o tipo da nota de débito (página IBS/CBS).");
  // Needed only if some line with valid codes is taxed. A tax that PagoNoDas accepts for the
  // regime needs no rate here, unless a line has activity 90.
  if (tributada)
    for (auto t : {TributoIbsCbs::CBS, TributoIbsCbs::IBSUF, TributoIbsCbs::IBSMUN})
      if (const AliquotaIbsCbs* a = tabela.Aliquota(t, data, cab.UFDESTINATARIO, cab.MUNICIPIODESTINO);
          (!a || !a->aliquota) && !(PagoNoDas(regimeSimples, t) && !ForaDoSimples(linhas)))
        r.push_back(AliquotaAusente(t, data, a ? a->ato : std::string()) + " A nota continua gravada e não foi enviada.");
  for (auto& m : PendenciasSimplesIbsCbs(cab, linhas, ctx)) r.push_back(std::move(m));
  return r;
}

// Reduces the items to the lines the checks read. The items' rates are not copied into them, only
// the codes and the activity.
std::vector<std::string> PendenciasIbsCbs(const Nota& nota, const Contexto& ctx) {
  std::vector<LinhaIbsCbs> linhas;
  for (const auto& i : nota.itens) {
    LinhaIbsCbs l{i.CSTIBSCBS, i.CCLASSTRIB};
    l.atividadeSN = i.CATIVSN;
    linhas.push_back(l);
  }
  return PendenciasIbsCbs(nota.cabecalho, linhas, ctx);
}

}  // namespace qv::nfe::calc
