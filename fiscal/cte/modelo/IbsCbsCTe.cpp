/*
 * Turns a CT-e's row into the item and header the NF-e tax kernel takes, and writes the kernel's
 * result back through the row's two callbacks. The computation and the check of what is pending
 * share one reading of the classification, the day and the place, so both judge the same document.
 * No state is kept between calls: the date, place, CFOP, service value and taxes must be in the
 * row before the computation runs.
 */
#include "fiscal/cte/modelo/IbsCbsCTe.h"

#include "engines/core/DFeConversao.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace qv::cte {

using qv::data::Currency;
using qv::data::Variant;
namespace calc = qv::nfe::calc;

namespace {

// An empty field counts as zero money, so a tax the row does not hold needs no special case.
Currency Valor(const LinhaIbsCbsCTe& l, std::string_view campo) {
  const Variant v = l.le(campo);
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}

// Gives -1 for more than six digits or for a text that yields no number, because 0 is itself a
// valid CST: "000" gives 0, "1234567" gives -1.
int Codigo(const LinhaIbsCbsCTe& l, std::string_view campo) {
  const std::string t = qv::text::SoDigitos(l.le(campo).AsString());
  return t.size() > 6 ? -1 : qv::text::LeInteiro<int>(t).value_or(-1);
}

// The day as one comparable number: 4 January 2027 gives 2027 * 10000 + 1 * 100 + 4 = 20270104. A
// missing date gives 0, which sorts before every real day.
int Dia(const LinhaIbsCbsCTe& l) {
  const Variant v = l.le("DATAHORAEMISAO");
  if (v.IsEmptyOrNull()) return 0;
  const qv::data::Date d = v.AsDateTime().GetDate();
  return d.IsZero() ? 0 : d.Ano() * 10000 + d.Mes() * 100 + d.Dia();
}

calc::Cabecalho Cabecalho(const LinhaIbsCbsCTe& l, const ContextoIbsCbsCTe& c) {
  calc::Cabecalho cab;
  cab.DATAEMISSAO = Dia(l);
  cab.ANOEMISSAO = cab.DATAEMISSAO / 10000;
  cab.MODELO = c.os ? 67 : 57;
  const Variant municipio = l.le(c.os ? "CODMUNINI" : "CODMUNFIM");
  cab.MUNICIPIODESTINO = municipio.IsEmptyOrNull() ? 0 : municipio.AsInteger();
  // A municipality's seven-digit code begins with its state's two: 3550308 / 100000 = 35, São
  // Paulo. With no municipality the state stays empty.
  cab.UFDESTINATARIO = cab.MUNICIPIODESTINO > 0 ? dfeConversao::CUFtoUF(cab.MUNICIPIODESTINO / 100000) : std::string();
  return cab;
}

calc::Contexto Contexto(const ContextoIbsCbsCTe& c) {
  calc::Contexto ctx;
  ctx.TipoImposto = c.tipoImposto;
  ctx.IbsCbs = c.tabela;
  return ctx;
}

std::string TresDigitos(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}
// The classification is stored as text with its leading zeros: 1 becomes 000001.
std::string SeisDigitos(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%06d", n);
  return b;
}

}  // namespace

// Both callbacks hold the dataset by reference, so it must outlive the row made from it.
LinhaIbsCbsCTe LinhaDe(qv::data::DataSet& ds) {
  return {[&ds](std::string_view n) {
            const auto* f = ds.FindField(n);
            return f ? f->Value() : Variant();
          },
          [&ds](std::string_view n, const Variant& v) {
            if (!ds.FindField(n)) return;
            EditaSeNao(ds);
            PoeEm(ds, n, v);
          }};
}

ClassificacaoCTe ClassificacaoDoCTe(const LinhaIbsCbsCTe& l) {
  const int cst = Codigo(l, "CSTIBSCBS"), classe = Codigo(l, "CCLASSTRIB");
  calc::Item i;
  i.CSTIBSCBS = cst;
  // An unreadable classification goes in as 0, an unreadable CST as -1. The kernel settles both
  // first, and only then does the CFOP have its say on the result.
  i.CCLASSTRIB = classe < 0 ? 0 : classe;
  const auto porOperacao = calc::ClassificacaoPorOperacao(calc::CstDoItem(i), calc::ClassificacaoDoItem(i),
                                                          l.le("CFOP").AsString(), 1);
  return {porOperacao.cst, porOperacao.classificacao};
}

void CalculaIbsCbsCTe(const LinhaIbsCbsCTe& l, const ContextoIbsCbsCTe& c) {
  const calc::Cabecalho cab = Cabecalho(l, c);
  // Settled before anything is written, since the writes below replace the very fields it is read
  // from.
  const ClassificacaoCTe k = ClassificacaoDoCTe(l);
  calc::Item item;
  item.CSTIBSCBS = k.cst;
  item.CCLASSTRIB = k.classificacao;
  item.VALORTOTAL = Valor(l, "VALORTOTAL");
  item.VALORICMS = Valor(l, "VALORICMS");
  item.VALORICMSUFDEST = Valor(l, "VALORICMSUFFIM");
  item.VALORFCPUFDESTINO = Valor(l, "VALORFCPUFFIM");
  // PIS and COFINS end in 2027: what the row still holds of them is no tax of that day.
  if (!calc::PisCofinsExtintos(cab)) {
    item.VALORPIS = Valor(l, "VALORPIS");
    item.VALORCOFINS = Valor(l, "VALORCOFINS");
  }
  const calc::Item r = calc::CalculaIbsCbs(item, cab, Contexto(c));
  // Without a table nothing is due, whatever the day or the regime.
  const bool devido = c.tabela && calc::IbsCbsDevido(calc::DataDaNota(cab), calc::CrtDoRegime(c.tipoImposto));
  // While nothing is due, an empty code stays empty, so the general rule's default is not put on a
  // document that owes no group. Otherwise the settled code is written at full width.
  l.poe("CSTIBSCBS", Variant(devido || !l.le("CSTIBSCBS").AsString().empty() ? TresDigitos(k.cst) : std::string()));
  l.poe("CCLASSTRIB", Variant(devido || !l.le("CCLASSTRIB").AsString().empty() ? SeisDigitos(k.classificacao) : std::string()));
  // With a service value of 1000.00, an IBS of 1.00 and a CBS of 9.00, the total is 1010.00 from
  // 2027 and 1000.00 before it; when nothing is due it is zero.
  const std::pair<const char*, Currency> valores[] = {
      {"VALORBCIBSCBS", r.VALORBCIBSCBS},
      {"ALIQUOTAIBSUF", r.ALIQUOTAIBSUF},
      {"PERCREDUCAOIBSUF", r.PERCREDUCAOIBSUF},
      {"ALIQUOTAEFETIVAIBSUF", r.ALIQUOTAEFETIVAIBSUF},
      {"VALORIBSUF", r.VALORIBSUF},
      {"ALIQUOTAIBSMUN", r.ALIQUOTAIBSMUN},
      {"PERCREDUCAOIBSMUN", r.PERCREDUCAOIBSMUN},
      {"ALIQUOTAEFETIVAIBSMUN", r.ALIQUOTAEFETIVAIBSMUN},
      {"VALORIBSMUN", r.VALORIBSMUN},
      {"VALORIBS", r.VALORIBS},
      {"ALIQUOTACBS", r.ALIQUOTACBS},
      {"PERCREDUCAOCBS", r.PERCREDUCAOCBS},
      {"ALIQUOTAEFETIVACBS", r.ALIQUOTAEFETIVACBS},
      {"VALORCBS", r.VALORCBS},
      // In 2025 and 2026 the new taxes stay out of the document's total.
      {"VALORTOTALDFE", !devido                               ? Currency()
                        : calc::DataDaNota(cab) >= 20270101 ? item.VALORTOTAL + r.VALORIBS + r.VALORCBS
                                                            : item.VALORTOTAL},
  };
  // Zeros are written as well, so a new computation leaves no value of an earlier one in the row.
  for (const auto& [campo, v] : valores) l.poe(campo, Variant(v));
}

std::vector<std::string> PendenciasIbsCbsCTe(const LinhaIbsCbsCTe& l, const ContextoIbsCbsCTe& c) {
  const ClassificacaoCTe k = ClassificacaoDoCTe(l);
  auto r = calc::PendenciasIbsCbs(Cabecalho(l, c), {{k.cst, k.classificacao}}, Contexto(c));
  // The document has one group: its lines speak of the document, not of an item.
  const std::string nome = c.os ? "CT-e OS" : "CT-e";
  for (std::string& p : r) {
    // The prefix is eight characters long, so "Item 1: X" becomes "CT-e: X". A message without it
    // keeps its beginning.
    if (p.starts_with("Item 1: ")) p = nome + ": " + p.substr(8);
    // The sentence is matched word for word and replaced whole, because the Portuguese gender
    // changes with the document's name. If the kernel's wording changes, this text must change
    // with it.
    if (const auto f = p.find("A nota continua gravada e não foi enviada."); f != std::string::npos)
      p.replace(f, std::string_view("A nota continua gravada e não foi enviada.").size(),
                "O " + nome + " continua gravado e não foi enviado.");
  }
  return r;
}

}  // namespace qv::cte
