/*
 * Applies the rules of a CT-e and a CT-e OS directly to the row and lists being edited: it checks
 * a document before saving, computes its values and taxes, totals its cargo, splits it into
 * instalments and says why an action is refused. Nothing is kept between calls; each step reads
 * fields by name and writes its result back into the row, so order matters. CalculaValorTotal
 * feeds the ICMS, and the ICMS feeds PIS and COFINS when it leaves their base, as well as the
 * destination share. AplicaCST and AplicaCSTCTeOS decide which editors are open and, except under
 * Simples Nacional, finish by recalculating the ICMS. Refusals come back as text, except in
 * VerificaTipoDocumento, which throws.
 */
#include "fiscal/cte/modelo/RegrasCTe.h"

#include <cctype>

#include "core/base/Erros.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "platform/data/Currency.h"
#include "platform/data/CurrencyAbnt.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::cte {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// Reads through AsCurrency, so unlike MoedaDe the amount never passes through a double.
Currency Dinheiro(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
double Num(const DataSet& ds, const char* campo) { return NumDe(ds, campo); }
std::int64_t Int(const DataSet& ds, const char* campo) { return IntDe(ds, campo); }
void Poe(DataSet& ds, const char* campo, const Variant& v) { PoeEm(ds, campo, v); }
void EmEdicaoSeNao(DataSet& ds) { EditaSeNao(ds); }
void PoeDinheiro(DataSet& ds, const char* campo, Currency v) { Poe(ds, campo, Variant(v)); }
// The money of a rate over a base: rate x base / 100 in cents, rounded once by NBR 5891 from the
// exact product (the rounding of API.Arredonda without its pass through a binary float).
Currency Imposto(double aliquota, Currency base) { return qv::data::PercentualAbnt(aliquota, base); }
// A field holding money, whichever type the list gives it.
Currency MoedaDe(const DataSet& ds, const char* campo) { return qv::data::ProdutoAbnt(Num(ds, campo), Currency::FromInt(1)); }
// Null, closed and empty lists all count as empty, which lets the save rules pass the pointers of
// ListasCTe without testing them first.
bool Vazia(const DataSet* ds) { return !ds || !ds->Active() || ds->IsEmpty(); }

// Sums a column of a list without moving what the user sees.
template <class T, class F>
T Soma(DataSet& ds, F valor) {
  T total{};
  if (!ds.Active() || ds.IsEmpty()) return total;
  // The loop leaves the cursor past the last row, so the position is kept here and restored
  // afterwards.
  const int marca = ds.RecNo();
  // Controls stay disabled while the cursor walks the list, otherwise the bound widgets would
  // follow it row by row.
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) total += valor(ds);
  if (marca > 0) ds.SetRecNo(marca);
  ds.EnableControls();
  return total;
}

}  // namespace

std::int64_t IntDe(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
double NumDe(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
std::string TxtDe(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
void PoeEm(DataSet& ds, std::string_view campo, const Variant& v) {
  // A column the dataset lacks is skipped silently, so a misspelt field name here raises no error
  // and simply writes nothing.
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
void EditaSeNao(DataSet& ds) {
  // A row being inserted stays in insert, and one already in edit is left alone, so chained rules
  // can each call this without disturbing one another.
  if (ds.State() != DataSetState::dsEdit && ds.State() != DataSetState::dsInsert) ds.Edit();
}

bool EmEdicao(const DataSet* ds) {
  return ds && (ds->State() == DataSetState::dsEdit || ds->State() == DataSetState::dsInsert);
}

// Collects every failure instead of stopping at the first, in the order the warning will show
// them. It also writes to the row: the zeroed ICMS and the cleared dates stay there even when
// failures are returned.
std::vector<FalhaCTe> ValidaDadosCTe(DataSet& dados, const ListasCTe& l, const ContextoSaveCTe& c) {
  std::vector<FalhaCTe> f;
  auto falha = [&f](const char* linha, const char* aba) { f.push_back({linha, aba}); };
  EmEdicaoSeNao(dados);
  if (c.chaveCst == 40 || c.chaveCst == 41 || c.chaveCst == 51) {
    Poe(dados, "ALIQUOTAICMS", Variant(0.0));
    PoeDinheiro(dados, "BCICMS", Currency());
    PoeDinheiro(dados, "VALORICMS", Currency());
  }
  if (!c.complementacao && !c.substituicao) {
    const auto inicio = dados.FieldByName("DATAINICIO");
    const auto fim = dados.FieldByName("DATAFIM");
    const qv::data::Date di = inicio.IsNull() ? qv::data::Date() : inicio.AsDate();
    const qv::data::Date df = fim.IsNull() ? qv::data::Date() : fim.AsDate();
    // Period type 0 carries no dates, so both are cleared. Type 4 is an interval: its ends are
    // compared first, and it then falls through to the check against today that the other types
    // get. With today the 12th, a start on the 10th and an end on the 5th give both lines.
    switch (Int(dados, "TIPODATAPERIODO")) {
      case 0:
        Poe(dados, "DATAINICIO", Variant());
        Poe(dados, "DATAFIM", Variant());
        break;
      case 4:
        if (di > df) falha("- A Data Prevista inicial não pode ser maior que a Final", "Dados da Entrega");
        [[fallthrough]];
      default:
        if (di < c.hoje) falha("- A Data Prevista inicial não pode ser menor que a data atual", "Dados da Entrega");
    }
  }
  // Indexed by TOMADORSERVICO, so the order of the rows is part of the rule: 0 sender, 1
  // dispatcher, 2 receiver, 3 recipient, 4 others.
  static constexpr struct {
    const char* campo;
    const char* linha;
    const char* aba;
  } kTomadores[] = {
      {"CODREMETENTE", "- Tomador do serviço informado como remetente, mas inexiste remetente", "Remetente"},
      {"CODEXPEDIDOR", "- Tomador do serviço informado como expedidor, mas inexiste expedidor", "Expedidor"},
      {"CODRECEBEDOR", "- Tomador do serviço informado como recebedor, mas inexiste recebedor", "Recebedor"},
      {"CODDESTINATARIO", "- Tomador do serviço informado como destinatário, mas inexiste destinatário",
       "Destinatário"},
      {"CODTOMADOR4", "- Tomador do serviço informado como Outros, mas inexiste Outros", "Tomador Outros"}};
  const auto tomador = Int(dados, "TOMADORSERVICO");
  // The range test must come before the table is indexed; a payer code outside 0 to 4 is not
  // checked here. Code 3, for example, requires CODDESTINATARIO above zero.
  if (tomador >= 0 && tomador <= 4 && Int(dados, kTomadores[tomador].campo) <= 0)
    falha(kTomadores[tomador].linha, kTomadores[tomador].aba);
  // Service type 3, the intermediate redispatch, needs the dispatcher and the receiver; every
  // other type needs the sender and the recipient instead.
  if (Int(dados, "TIPOSERVICO") == 3) {
    if (Int(dados, "CODEXPEDIDOR") < 1)
      falha("- Expedidor deve ser informado para tipo de serviço de redespacho intermediário", "Expedidor");
    if (Int(dados, "CODRECEBEDOR") < 1)
      falha("- Recebedor deve ser informado para tipo de serviço de redespacho intermediário", "Recebedor");
  } else {
    if (Int(dados, "CODREMETENTE") < 1)
      falha("- Remetente não informado para tipo de serviço diferente de redespacho intermediário", "Remetente");
    if (Int(dados, "CODDESTINATARIO") < 1)
      falha("- Destinatário não informado para tipo de serviço diferente de redespacho intermediário",
            "Destinatário");
  }
  const auto tipoCte = Int(dados, "TIPOCTE");
  if (!c.complementacao && tipoCte != 2) {
    // One filled list among the three kinds of document is enough.
    if (Vazia(l.nf) && Vazia(l.outros) && Vazia(l.nfe))
      falha("- Insira um tipo de documento (Nota fiscal, Nota Fiscal Eletrônica,...)", "Nota Fiscal Eletrônica");
    // Any service type other than 0 continues a carriage begun by someone else, so the earlier
    // transport document is required.
    if (Int(dados, "TIPOSERVICO") != 0 && Vazia(l.anteriores))
      falha("- Insira o documento de Transporte Anterior", "Documentos de Transporte Anterior");
  }
  // Key 3 is the CST with a reduced base, the same key for which AplicaCST opens the reduction.
  // PERCREDBC is the part of the base that is kept, so zero would leave nothing to tax.
  if (c.chaveCst == 3 && Num(dados, "PERCREDBC") <= 0)
    falha("- Percentual de redução para cst 20 deve ser maior que zero!", "Valores do CTe");
  if (tipoCte != 2 && !c.complementacao && Vazia(l.peso)) falha("- Insira a quantidade de cargas", "Mercadoria");
  if (!c.complementacao) {
    // The four document lists form one chain, so only the first with an unconfirmed row is
    // reported. The container and barge lists are tested separately and can each add their own
    // line.
    if (EmEdicao(l.nfe)) falha("- Favor Confirmar lançamento da NFe", "Nota Fiscal Eletrônica");
    else if (EmEdicao(l.nf)) falha("- Favor Confirmar lançamento da NF", "Nota Fiscal");
    else if (EmEdicao(l.outros)) falha("- Favor Confirmar lançamento da NFOutros", "Outros Documentos");
    else if (EmEdicao(l.anteriores))
      falha("- Favor Confirmar lançamento do documentos de transporte Anteriores", "Documentos de Transporte Anterior");
    if (EmEdicao(l.container)) falha("- Favor Confirmar lançamento do container aquaviário", "Dados de Container");
    if (EmEdicao(l.balsa)) falha("- Favor Confirmar lançamento da balsa aquaviário", "Aquaviario");
  }
  if (c.seguroIntegrado && Num(dados, "VALORAVERBACAO") == 0)
    falha("Favor preencher valor de Averbação", "Valores do CTe");
  return f;
}

std::string TextoFalhas(const std::vector<FalhaCTe>& falhas) {
  std::string t;
  // The line break goes before every line but the first, so the text neither starts nor ends with
  // one.
  for (const auto& f : falhas) t += (t.empty() ? "" : "\r\n") + f.linha;
  return t;
}

void CalculaValorTotal(DataSet& dados, const DataSet& despesas) {
  Currency soma;
  // The const_cast is needed because summing moves the cursor, which Soma then puts back. Freight
  // of 1000.00 with components of 50.00 and 25.50 gives a VALORTOTAL of 1075.50.
  if (!EmEdicao(&despesas))
    soma = Soma<Currency>(const_cast<DataSet&>(despesas), [](DataSet& d) { return Dinheiro(d, "VALOR"); });
  EmEdicaoSeNao(dados);
  Poe(dados, "VALORTOTAL", Variant(Dinheiro(dados, "VALORFRETE") + soma));
}

// With a total of 1000.00, PERCREDBC 80 and a rate of 12, the base becomes 800.00 and the ICMS
// 96.00. VALORTOTAL must be up to date before this runs.
void CalculaICMS(DataSet& dados, bool bcEditavel, bool reducaoVisivel) {
  EmEdicaoSeNao(dados);
  if (!bcEditavel) {
    PoeDinheiro(dados, "BCICMS", Currency());
    PoeDinheiro(dados, "VALORICMS", Currency());
    return;
  }
  // A reduction of r % keeps (100 - r) % of the total, which is PERCREDBC itself.
  const double perc = Num(dados, "PERCREDBC");
  // Without a visible reduction, or with a percentage of zero, the whole total is the base.
  const double mantido = reducaoVisivel && perc > 0 ? perc : 100;
  const auto tipo = Int(dados, "TIPOCTE");
  const Currency total = MoedaDe(dados, "VALORTOTAL");
  // The base is rebuilt only for types 0 and 1 with a total other than zero. In other cases the
  // base already in the row stands, and only the tax is recalculated from it.
  if ((tipo == 0 || tipo == 1) && total != 0) PoeDinheiro(dados, "BCICMS", Imposto(mantido, total));
  // Reads BCICMS back from the row, so it has to follow the write above.
  PoeDinheiro(dados, "VALORICMS", Imposto(Num(dados, "ALIQUOTAICMS"), MoedaDe(dados, "BCICMS")));
}

namespace {
// PIS and COFINS end on 1 January 2027 (Emenda Constitucional 132/2023, ADCT art. 126, II): a document of
// that day on computes none of them.
bool PisCofinsExtintos(const DataSet& dados) {
  const auto* f = dados.FindField("DATAHORAEMISAO");
  // A document without an issue date is treated as issued before the cut-off, and so is one with a
  // zero date below.
  if (!f || f->IsNull()) return false;
  const qv::data::Date dia = f->Value().AsDateTime().GetDate();
  return !dia.IsZero() && dia >= qv::data::Date(2027, 1, 1);
}

// Shared by PIS and COFINS, which differ only in their field names. When the ICMS is removed from
// the base, VALORICMS must already be current: a total of 1000.00 less 96.00 of ICMS leaves a base
// of 904.00, and a rate of 0.65 gives 5.88.
void CalculaContribuicao(DataSet& dados, const char* base, const char* aliquota, const char* valor) {
  EmEdicaoSeNao(dados);
  if (PisCofinsExtintos(dados)) {
    // Base and value are cleared, but the rate stays in the row.
    Poe(dados, base, Variant(0.0));
    Poe(dados, valor, Variant(0.0));
    return;
  }
  const Currency total = MoedaDe(dados, "VALORTOTAL");
  const bool semIcms = TxtDe(dados, "REMOVEICMSBCPISCOFINS") == "S";
  const Currency b = semIcms ? total - MoedaDe(dados, "VALORICMS") : total;
  Poe(dados, base, Variant(b));
  Poe(dados, valor, Variant(Imposto(Num(dados, aliquota), b)));
}
}  // namespace

void CalculaPis(DataSet& dados) { CalculaContribuicao(dados, "BASEPIS", "ALIQUOTAPIS", "VALORPIS"); }
void CalculaCofins(DataSet& dados) { CalculaContribuicao(dados, "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS"); }

void CalculaICMSSTRetido(DataSet& dados) {
  const Currency bc = MoedaDe(dados, "BCICMSSTRETIDO");
  // Without a withheld base the function leaves before touching the row: it does not enter edit,
  // and the present VALORICMSSTRETIDO stays.
  if (bc <= 0) return;
  EmEdicaoSeNao(dados);
  Poe(dados, "VALORICMSSTRETIDO", Variant(Imposto(Num(dados, "PERICMSSTRETIDO"), bc)));
}

void CalculaIcmsUFFim(DataSet& dados, const ContextoIcmsUFFim& c) {
  EmEdicaoSeNao(dados);
  // Cleared before any test, so that a document which stops qualifying keeps no shares from an
  // earlier calculation.
  for (const char* campo : {"VALORBCUFFIM", "PERCENTFCPUFFIM", "PERCENTICMSUFFIM", "PERCENTICMSINTER",
                            "PERCENTICMSINTERPART", "VALORFCPUFFIM", "VALORICMSUFFIM", "VALORICMSINICIO"})
    Poe(dados, campo, Variant(0.0));
  const std::string uf = TxtDe(dados, "UFDESTINATARIO");
  // A company is judged by its CNPJ and the contributor type of companies, an individual by the
  // CPF and the type of individuals. Only an explicit "N" counts; a blank type does not make the
  // recipient a non-contributor.
  const bool naoContribuinte =
      (!TxtDe(dados, "CNPJDESTINATARIO").empty() && TxtDe(dados, "TIPOCONTRIBUINTEJURIDICODESTINATARIO") == "N") ||
      (!TxtDe(dados, "CPFDESTINATARIO").empty() && TxtDe(dados, "TIPOCONTRIBUINTEFISICODESTINATARIO") == "N");
  // IntDe gives 0 for a missing or Null payer, so a document whose payer is not filled in stops
  // here just as one paid by the sender does.
  if (uf == c.ufEmpresa || Int(dados, "TOMADORSERVICO") == 0 || !naoContribuinte) return;
  const Currency b = MoedaDe(dados, "BCICMS");
  // Each rate function may be left unset in the context, in which case its rate is 0.
  const double f = c.percentualFcp ? c.percentualFcp(uf) : 0.0;
  const double i = c.aliquotaInterna ? c.aliquotaInterna(uf) : 0.0;
  const double e = c.aliquotaInter ? c.aliquotaInter(std::to_string(Int(dados, "CODCSTORIGEM")), c.ufEmpresa, uf) : 0.0;
  const auto* emissao = dados.FindField("DATAHORAEMISAO");
  // Without an issue date the year is 0, which makes both shares zero below; the base, the rates
  // and the FCP are still written.
  const int ano = emissao && !emissao->IsNull() ? emissao->AsDateTime().GetDate().Ano() : 0;
  // Destination and origin shares by year, as the constitutional amendment phased them in.
  const double destino = ano >= 2019 ? 100 : ano == 2018 ? 80 : ano == 2017 ? 60 : ano == 2016 ? 40 : 0;
  // The guard keeps both shares at zero before 2016; a bare 100 - destino would hand the whole
  // difference to the origin state.
  const double origem = ano >= 2016 ? 100 - destino : 0;
  // The difference is taken between two amounts already rounded. On a base of 1000.00 with an
  // internal rate of 18 and an interstate rate of 12 it is 180.00 - 120.00 = 60.00, which in 2018
  // splits into 48.00 for the destination and 12.00 for the origin.
  Currency d = Imposto(i, b) - Imposto(e, b);
  if (d < 0) d = -d;
  Poe(dados, "VALORBCUFFIM", Variant(b));
  Poe(dados, "PERCENTFCPUFFIM", Variant(f));
  Poe(dados, "PERCENTICMSUFFIM", Variant(i));
  Poe(dados, "PERCENTICMSINTER", Variant(e));
  Poe(dados, "PERCENTICMSINTERPART", Variant(destino));
  // The FCP is charged on the full base and is not split by year.
  Poe(dados, "VALORFCPUFFIM", Variant(Imposto(f, b)));
  // Each state's share is money the CT-e carries in cents (vICMSUFFim, vICMSUFIni): rounded once
  // here, not left with the fractions of a cent the split makes.
  Poe(dados, "VALORICMSUFFIM", Variant(Imposto(destino, d)));
  Poe(dados, "VALORICMSINICIO", Variant(Imposto(origem, d)));
}

// Sets the editor flags, clears the fields the CST does not use, then recalculates. The braces
// below fill EditoresIcms by position: CST, base, reduction, withheld, credit. Reordering that
// struct would change every case without a compile error.
EditoresIcms AplicaCST(DataSet& dados, bool empresaSimples, double percredbcConfiguracao) {
  EmEdicaoSeNao(dados);
  EditoresIcms e;
  auto zera = [&dados](std::initializer_list<const char*> campos) {
    for (const char* c : campos) Poe(dados, c, Variant(0.0));
  };
  const auto zeraRetidos = [&zera] { zera({"PERICMSSTRETIDO", "BCICMSSTRETIDO", "VALORICMSSTRETIDO"}); };
  // Both the company's regime and the "S" in the row are needed; a row without the SIMPLESNACIONAL
  // column follows the ordinary CST rules.
  const bool simples = empresaSimples && dados.FindField("SIMPLESNACIONAL") &&
                       !dados.FieldByName("SIMPLESNACIONAL").IsNull() &&
                       dados.FieldByName("SIMPLESNACIONAL").AsString() == "S";
  // Simples Nacional forces key 11 and closes every editor, the CST included. It returns before
  // CalculaICMS because the amounts have just been zeroed.
  if (simples) {
    e = {false, false, false, false, false};
    zera({"ALIQUOTAICMS", "BCICMS", "VALORICMS", "PERCREDBC", "VALORCREDITO"});
    zeraRetidos();
    Poe(dados, "CST", Variant(11));
    return e;
  }
  switch (Int(dados, "CST")) {
    case 1:
    case 2:
      e = {true, true, false, false, false};
      zera({"PERCREDBC", "VALORCREDITO"});
      zeraRetidos();
      break;
    // The same key 11 chosen by hand keeps its rate and base, and opens the credit.
    case 11:
      e = {true, true, false, false, true};
      zera({"PERCREDBC"});
      zeraRetidos();
      break;
    case 3:
      e = {true, true, true, false, false};
      zera({"VALORCREDITO"});
      zeraRetidos();
      // The configured percentage only fills a zero, so one already typed survives a repeated
      // call.
      if (Num(dados, "PERCREDBC") == 0) Poe(dados, "PERCREDBC", Variant(percredbcConfiguracao));
      break;
    // Withheld ICMS: the document's own ICMS is cleared, while the withheld fields and the credit
    // keep their values and become editable.
    case 9:
      e = {true, false, false, true, true};
      zera({"ALIQUOTAICMS", "BCICMS", "VALORICMS", "PERCREDBC"});
      break;
    default:
      e = {true, false, false, false, false};
      zera({"ALIQUOTAICMS", "BCICMS", "VALORICMS", "PERCREDBC", "VALORCREDITO"});
      zeraRetidos();
  }
  if (!e.bcEditavel) PoeDinheiro(dados, "BCICMS", Currency());
  else if (Int(dados, "TIPOCTE") == 1 && Num(dados, "VALORTOTAL") != 0)
    Poe(dados, "BCICMS", Variant(Dinheiro(dados, "VALORTOTAL")));
  // Runs last because it needs the flags just decided; with the base closed it zeroes base and
  // tax.
  CalculaICMS(dados, e.bcEditavel, e.reducaoVisivel);
  return e;
}

bool CalculaTotalCarga(DataSet& dados, DataSet& nf, DataSet& nfe, DataSet& outros) {
  // Tested before anything is written, so a refusal leaves the old totals whole.
  if (EmEdicao(&nf) || EmEdicao(&nfe) || EmEdicao(&outros)) return false;
  Currency valor;
  double peso = 0;
  // Closed or empty lists add zero, so removing the last document brings both totals back to zero.
  for (DataSet* ds : {&nf, &outros, &nfe}) {
    valor += Soma<Currency>(*ds, [](DataSet& d) { return Dinheiro(d, "VALORTOTAL"); });
    peso += Soma<double>(*ds, [](DataSet& d) { return Num(d, "PESO"); });
  }
  EmEdicaoSeNao(dados);
  Poe(dados, "VALORCARGA", Variant(valor));
  Poe(dados, "PESOTOTAL", Variant(peso));
  return true;
}

std::string SiglaUnidade(int unidade) {
  // The position is the unit code. A new unit must be added at the end, and the limit of 5 raised
  // both here and in UnidadeDoTexto.
  static const char* const kSiglas[] = {"M3", "KG", "TON", "UN", "LT", "MMBTU"};
  return unidade >= 0 && unidade <= 5 ? kSiglas[unidade] : "";
}

int UnidadeDoTexto(std::string_view unidade) {
  // Trimmed and upper-cased before comparing, so " kg " matches "KG" and gives 1. The match is on
  // the whole text: "T" is not "TON" and falls to 3.
  const std::string u = qv::text::Maiusculas(qv::text::Apara(unidade));
  for (int i = 0; i <= 5; ++i)
    if (u == SiglaUnidade(i)) return i;
  return 3;
}

void GravaPeso(DataSet& peso, std::string_view pQuantidade, std::string_view pUnidade, std::string_view pTipomedida) {
  // A quantity that cannot be read counts as zero.
  const double q = qv::data::ParseNumero(pQuantidade).value_or(0.0);
  // A unit's code is a whole number: read as one, never through a double.
  const int u = qv::text::LeInteiro<int>(pUnidade).value_or(-1);
  double atual = 0;
  // Locate leaves the cursor on the unit's row, which is the one then edited. A unit that cannot
  // be read is -1, so such entries share one row with an empty description.
  if (!peso.IsEmpty() && peso.Locate("UNIDADE", {Variant(u)})) {
    // Must be read before QUANTIDADE is overwritten: 100 in the row plus 50 given is stored as
    // 150.
    atual = Num(peso, "QUANTIDADE");
    peso.Edit();
  } else {
    peso.Append();
  }
  Poe(peso, "QUANTIDADE", Variant(q + atual));
  Poe(peso, "UNIDADE", Variant(u));
  // The measure type is replaced by the latest one, not accumulated like the quantity.
  Poe(peso, "TIPOMEDIDA", Variant(std::string(pTipomedida)));
  Poe(peso, "DESCRICAO", Variant(SiglaUnidade(u)));
  peso.Post();
}

void VerificaTipoDocumento(std::string_view tipo, const DataSet& nf, const DataSet& nfe, const DataSet& outros) {
  // Stays false for a kind other than the three known, so an unknown `tipo` is refused too. The
  // list of the same kind is not looked at, which allows several documents of one kind.
  bool livre = false;
  if (tipo == "NF") livre = Vazia(&nfe) && Vazia(&outros);
  else if (tipo == "NFE") livre = Vazia(&nf) && Vazia(&outros);
  else if (tipo == "NFOUTROS") livre = Vazia(&nf) && Vazia(&nfe);
  if (!livre) throw qv::core::AppError("Aviso", "Já existem outros tipos de documentos lançado");
}

std::vector<ParcelaCTe> GeraParcelasCTe(std::int64_t totalRaw, int n, int intervalo, qv::data::Date primeiro,
                                        const std::string& numero, const std::string& descricao) {
  std::vector<ParcelaCTe> parcelas;
  // Also keeps the division below from dividing by zero.
  if (n < 1) return parcelas;
  // Truncated to cents, as the instalments are cut; the last takes what is left.
  const std::int64_t centavo = Currency::kEscala / 100;
  // Dividing and then multiplying by the raw value of one cent drops the fractions. 100.00 in 3 is
  // 1000000 raw: 333333 becomes 333300, so the first two are 33.33 and the last takes 333400, or
  // 33.34.
  const std::int64_t p = totalRaw / n / centavo * centavo;
  std::int64_t resto = totalRaw;
  qv::data::Date d = primeiro;
  for (int i = 1; i <= n; ++i) {
    ParcelaCTe x;
    x.vencimento = d;
    // `resto` still holds the last instalment's own part here, since it is reduced only after the
    // row is stored.
    x.valorRaw = i == n && resto > 0 ? resto : p;
    x.parcela = i;
    // Number "123" in three instalments gives "123-1/3", "123-2/3" and "123-3/3". The description
    // is joined to it without a separator, so the caller's text has to bring its own.
    x.numeroTitulo = numero + "-" + std::to_string(i) + "/" + std::to_string(n);
    x.descricao = descricao + x.numeroTitulo;
    parcelas.push_back(x);
    resto -= p;
    // Each due date is counted from the previous one, not from `primeiro`. A negative interval
    // also goes by calendar months.
    d = intervalo > 0 ? d.AddDias(intervalo) : d.AddMeses(1);
  }
  return parcelas;
}

std::string RecusaOperacaoCTe(std::string_view status, int tipo) {
  // Lower-case codes are accepted, but spaces are not trimmed, unlike in RecusaCTeOS.
  const std::string s = qv::text::Maiusculas(status);
  if (s.empty()) return "Seleciona um CTe. ";
  if (s == "C") return "Este CT-e está Cancelado, não é possível realizar operação.";
  // For these two statuses `tipo` decides: 2 is an annulled document and 4 a voided number; any
  // other type may go on.
  if (s == "X" || s == "A") {
    if (tipo == 2) return "Este CT-e está Anulado, não é possível realizar operação. ";
    if (tipo == 4) return "Este CT-e está Inutilizado, não é possível realizar operação. ";
    return {};
  }
  if (s == "N" || s == "G") return "Este CT-e não enviado, não é possível realizar cancelamento. ";
  return {};
}

std::string RecusaPrevisaoDacte(std::string_view status, int tipo) {
  const std::string s = qv::text::Maiusculas(status);
  if (s.empty()) return "Selecione um CTe ";
  if (s == "C") return "Este CT-e está Cancelado. Previsão de Dacte não permitida.";
  // Status "X" is refused whatever the type. "A" with type 2 has to be tested before the plain "A"
  // below, or an annulled document would be called authorised.
  if (s == "X" || (s == "A" && tipo == 2)) return "Este CT-e está Anulado. Previsão de Dacte não permitida.";
  if (s == "A") return "Este CT-e está Autorizado. Previsão de Dacte não permitida.";
  return {};
}

// ---- CT-e OS ----

void CalculaICMSCTeOS(DataSet& dados, bool bcEditavel) {
  EmEdicaoSeNao(dados);
  if (!bcEditavel) {
    PoeDinheiro(dados, "BCICMS", Currency());
    PoeDinheiro(dados, "VALORICMS", Currency());
    return;
  }
  // The freight replaces any base typed before, and there is no reduction here. Freight of 500.00
  // at 12 gives 60.00 of ICMS.
  Poe(dados, "BCICMS", Variant(Dinheiro(dados, "VALORFRETE")));
  PoeDinheiro(dados, "VALORICMS", Imposto(Num(dados, "ALIQUOTAICMS"), MoedaDe(dados, "BCICMS")));
}

namespace {
// Differs from CalculaContribuicao in starting from VALORFRETE, not VALORTOTAL. CalculaICMSCTeOS
// must have run first when the ICMS is taken out of the base.
void ContribuicaoCTeOS(DataSet& dados, bool visivel, const char* base, const char* aliquota, const char* valor) {
  EmEdicaoSeNao(dados);
  if (!visivel || PisCofinsExtintos(dados)) {
    Poe(dados, base, Variant(0.0));
    Poe(dados, valor, Variant(0.0));
    return;
  }
  const bool semIcms = TxtDe(dados, "REMOVEICMSBCPISCOFINS") == "S";
  const Currency b = Dinheiro(dados, "VALORFRETE") - (semIcms ? Dinheiro(dados, "VALORICMS") : Currency());
  Poe(dados, base, Variant(b));
  Poe(dados, valor, Variant(Imposto(Num(dados, aliquota), b)));
}
}  // namespace

void CalculaPisCTeOS(DataSet& dados, bool v) { ContribuicaoCTeOS(dados, v, "BASEPIS", "ALIQUOTAPIS", "VALORPIS"); }
void CalculaCofinsCTeOS(DataSet& dados, bool v) {
  ContribuicaoCTeOS(dados, v, "BASECOFINS", "ALIQUOTACOFINS", "VALORCOFINS");
}

void CalculaINSSCTeOS(DataSet& dados) {
  EmEdicaoSeNao(dados);
  const double aliquota = Num(dados, "ALIQUOTAINSS");
  // A zero or negative rate writes zero, which clears an amount left by an earlier rate.
  Poe(dados, "VALORINSS", Variant(aliquota <= 0 ? Currency() : Imposto(aliquota, MoedaDe(dados, "VALORFRETE"))));
}

void CalculaValorTributosCTeOS(DataSet& dados, double perFederal, double perEstadual) {
  // Unlike the other calculations, this one does not open the row for editing: outside edit or
  // insert it does nothing, so merely viewing a document does not change it.
  if (dados.State() != DataSetState::dsEdit && dados.State() != DataSetState::dsInsert) return;
  const Currency total = MoedaDe(dados, "VALORTOTAL");
  Poe(dados, "VALORIMPOSTOFEDERAL", Variant(Imposto(perFederal, total)));
  Poe(dados, "VALORIMPOSTOESTADUAL", Variant(Imposto(perEstadual, total)));
}

EditoresIcmsCTeOS AplicaCSTCTeOS(DataSet& dados, int cst, bool bcEditavel) {
  EmEdicaoSeNao(dados);
  // Starts from the caller's state, which is what a code not listed below keeps.
  EditoresIcmsCTeOS e{bcEditavel, false};
  switch (cst) {
    case 40:
    case 41:
    case 51:
      e.bcEditavel = false;
      // The rate is cleared here because CalculaICMSCTeOS only zeroes the base and the tax.
      for (const char* c : {"ALIQUOTAICMS", "BCICMS", "VALORICMS"}) Poe(dados, c, Variant(0.0));
      break;
    case 60:
      e = {true, true};
      break;
    case 0:
    case 20:
    case 90:
      e.bcEditavel = true;
      break;
    default:
      break;
  }
  // Must follow the switch, since the base flag it receives is decided there.
  CalculaICMSCTeOS(dados, e.bcEditavel);
  return e;
}

std::string RecusaCTeOS(OperacaoCTeOS op, std::string_view status, int tipo) {
  const std::string s = qv::text::Maiusculas(std::string(qv::text::Apara(status)));
  // The rows below follow the order of OperacaoCTeOS, whose value is the index; a new operation
  // needs its row at the same position. A null text means this table does not refuse that status
  // for the operation.
  struct Textos {
    const char* cancelado;
    const char* anulado;
    const char* naoEnviado;
  };
  // By operation: the refusal of a cancelled, an annulled and a not yet sent document.
  static const Textos kTextos[] = {
      {"Este CT-e está Cancelado, não é possível realizar alterações.",
       "Este CT-e está Anulado, não é possível realizar alterações. ", nullptr},
      {"Este CT-e OS está Cancelado, não é possível realizar cancelamento.",
       "Este CT-e OS está Anulado, não é possível realizar cancelamento. ",
       "Este CT-e OS não enviado, não é possível realizar cancelamento. "},
      {"Este CT-e OS está Cancelado, não é possível realizar complementação.",
       "Este CT-e OS está Anulado, não é possível realizar complementação. ",
       "Este CT-e OS não está autorizado, não é possível realizar complementação. "},
      {"Este CT-e está Cancelado, não é possível realizar substituição.",
       "Este CT-e está Anulado, não é possível realizar substituição. ",
       "Este CT-e não está autorizado, não é possível realizar substituição. "},
      {"Este CT-e está Cancelado, não é possível realizar operação.", nullptr,
       "Este CT-e OS não enviado, não é possível realizar operação. "}};
  const auto& t = kTextos[static_cast<int>(op)];
  // The correction letter settles "X" and "A" here by type, so it needs no annulled text in its
  // row.
  if (op == OperacaoCTeOS::CartaCorrecao) {
    if (s.empty()) return "Seleciona um CTe. ";
    if (s == "X" || s == "A") {
      if (tipo == 2) return "Este CT-e está Anulado, não é possível realizar operação. ";
      if (tipo == 4) return "Este CT-e está Inutilizado, não é possível realizar operação. ";
      return {};
    }
  }
  if (op == OperacaoCTeOS::Alteracao && s == "A") return "Este CT-e está Autorizado, não é possível realizar alterações. ";
  if (s == "C") return t.cancelado;
  if (s == "X" && t.anulado) return t.anulado;
  // Changing a document has no text for this case, so one not yet sent can still be altered.
  if ((s == "N" || s == "G") && t.naoEnviado) return t.naoEnviado;
  return {};
}

// The status is compared exactly: a lower-case "a" or a padded code is not taken as authorised.
bool AceitaMarcaCTeOS(std::string_view status, std::string_view marca) { return marca != "S" || status == "A"; }

std::string CfopDaViagem(DataSet& dados, DataSet& cfops, const char* texto) {
  const auto ini = IntDe(dados, "CODMUNINI"), fim = IntDe(dados, "CODMUNFIM"), cfop = IntDe(dados, "CODCFOP");
  // Locate also places `cfops` on the document's current CFOP, whose text is read below.
  if (ini <= 0 || fim <= 0 || cfop <= 0 || !cfops.Active() || !cfops.Locate("CODIGO", {Variant(cfop)})) return {};
  // The first two of the seven digits of a municipality code are the state: 3205309 gives 32, and
  // 9999999 gives 99, the mark for abroad.
  const auto uf = [](std::int64_t municipio) { return municipio / 100000; };
  // Abroad is tested first; otherwise two places abroad, 99 and 99, would pass for the same state.
  const auto destino = uf(ini) == 99 || uf(fim) == 99 ? qv::nfe::calc::Destino::Exterior
                       : uf(ini) == uf(fim)          ? qv::nfe::calc::Destino::Interna
                                                     : qv::nfe::calc::Destino::Interestadual;
  // The first five characters are the CFOP with its dot, as in "5.353".
  const std::string atual = TxtDe(cfops, texto).substr(0, 5);
  const std::string outro = qv::nfe::calc::CfopDoDestino(atual, destino);
  if (outro.empty() || outro == atual) return {};
  // The first row whose text starts with the new CFOP is taken. The scan moves the cursor of
  // `cfops`: it stops on the chosen row, or past the last when none fits.
  for (cfops.First(); !cfops.Eof(); cfops.Next())
    if (TxtDe(cfops, texto).rfind(outro, 0) == 0) {
      // The row enters edit only once a replacement is found, so a CFOP that stands leaves the
      // document untouched.
      EditaSeNao(dados);
      PoeEm(dados, "CODCFOP", cfops.FieldByName("CODIGO").Value());
      const char* porque = destino == qv::nfe::calc::Destino::Exterior      ? "a prestação começa ou termina no exterior"
                           : destino == qv::nfe::calc::Destino::Interna ? "a prestação começa e termina no mesmo estado"
                                                                        : "a prestação começa e termina em estados diferentes";
      return "O CFOP " + atual + " foi trocado por " + outro + ": " + porque + ".";
    }
  return {};
}

}  // namespace qv::cte
