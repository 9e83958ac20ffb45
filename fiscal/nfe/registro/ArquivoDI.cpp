/*
 * Turns the XML of an import declaration (DI) into an ArquivoDI: header figures, dates and places,
 * and the goods with their rates. LeArquivoDI parses the text, fills the header through the small
 * readers of detail_arquivodi, then walks the goods addition by addition, or as one flat list when
 * there are no additions. The readers take digit runs with implied decimals and scale them by a
 * divisor chosen at the call. Unusable input ends in an AppError raised by Falha, so a caller gets
 * a whole declaration or none.
 */
#include "fiscal/nfe/registro/ArquivoDI.h"

#include "core/base/Erros.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <charconv>
#include <cmath>

namespace qv::nfe {

namespace detail_arquivodi {

using qv::text::NoXml;

// Being noreturn, it lets callers dereference right after a failed check without an else branch.
[[noreturn]] void Falha(const std::string& texto) { throw qv::core::AppError("Arquivo DI inválido: " + texto); }

std::string Texto(const NoXml* n) { return n ? std::string(qv::text::Apara(n->texto)) : std::string(); }

// The digits of `n` in T; a missing or empty element is 0 unless `obrigatorio`. The layout's widest field
// has 20 digits: a run past T's range is refused, never wrapped.
template <class T>
T Digitos(const NoXml* n, const char* nome, bool obrigatorio) {
  if (!n) {
    if (obrigatorio) Falha("o campo " + std::string(nome) + " não foi encontrado.");
    return 0;
  }
  const std::string t(qv::text::Apara(n->texto));
  if (t.empty() && !obrigatorio) return 0;
  if (!qv::text::TodosDigitos(t)) Falha("o campo " + std::string(nome) + " não é um número (" + t + ").");
  const auto v = qv::text::LeDigitos<T>(t);
  if (!v) Falha("o campo " + std::string(nome) + " passa do maior número que o campo comporta (" + t + ").");
  return *v;
}

// The digits of `n` divided by `divisor`.
double Numero(const NoXml& raiz, const NoXml* n, const char* nome, double divisor, bool obrigatorio) {
  (void)raiz;
  // The file writes no decimal point, so the divisor places it: "1650" over 100 gives 16.5, and
  // "150000" over 100000 gives 1.5.
  return static_cast<double>(Digitos<std::uint64_t>(n, nome, obrigatorio)) / divisor;
}

double Primeiro(const NoXml& raiz, const char* nome, double divisor, bool obrigatorio = false) {
  return Numero(raiz, raiz.Primeiro(nome), nome, divisor, obrigatorio);
}

// Gives -1 for a missing, empty, overflowing or partly numeric text, since the whole text must be
// consumed. A minus sign is accepted, so the caller tests for a negative result rather than for
// -1.
int Inteiro(const NoXml* n) {
  const std::string t = Texto(n);
  int v = 0;
  const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
  return erro == std::errc() && fim == t.data() + t.size() ? v : -1;
}

MercadoriaDI Mercadoria(const NoXml& raiz, const NoXml& m, int posicao) {
  // The first five children by position: description, sequence, quantity, unit, unit value.
  MercadoriaDI r;
  r.descricaoMercadoria = Texto(m.Filho(0));
  const int seq = Inteiro(m.Filho(1));
  // A sequence of zero is kept; the running position stands in when the element is missing or
  // unreadable.
  r.numeroSequencialItem = seq >= 0 && m.Filho(1) ? seq : posicao;
  r.quantidade = Numero(raiz, m.Filho(2), "quantidade", 100000.0, true);
  r.unidadeMedida = Texto(m.Filho(3));
  r.valorUnitario = Numero(raiz, m.Filho(4), "valorUnitario", 10000000.0, true);
  return r;
}

}  // namespace detail_arquivodi

namespace ddi = detail_arquivodi;

// Finds the dollar rate in free text: the first line naming DOLAR, in any case or accent, decides
// alone, and the number is what stands between "R$" and "DT" on it. Gives 0 when there is no such
// line, a mark is missing or out of order, or the number does not parse.
double TaxaDolarDI(std::string_view texto) {
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    const auto fim = std::min(texto.find('\n', inicio), texto.size());
    std::string linha(texto.substr(inicio, fim - inicio));
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    inicio = fim + 1;
    if (qv::text::Maiusculas(qv::text::RetirarAcentos(linha)).find("DOLAR") == std::string::npos) continue;
    const auto rs = linha.find("R$");
    const auto dt = linha.find("DT");
    if (rs == std::string::npos || dt == std::string::npos || dt < rs + 2) return 0;
    std::string numero(qv::text::Apara(linha.substr(rs + 2, dt - rs - 2)));
    // With a comma present, dots are thousands separators: "1.234,56" becomes "1234.56". Without
    // one the dot is already the decimal point and stays.
    if (numero.find(',') != std::string::npos) {
      std::string s;
      for (char c : numero)
        if (c != '.') s += c == ',' ? '.' : c;
      numero = s;
    }
    double v = 0;
    const auto [p, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), v);
    // from_chars also reads "inf" and "nan", hence the finiteness test.
    return erro == std::errc() && p == numero.data() + numero.size() && std::isfinite(v) ? v : 0;
  }
  return 0;
}

ArquivoDI LeArquivoDI(std::string_view xml) {
  qv::text::NoXml raiz;
  try {
    raiz = qv::text::LeXmlExterno(xml, "O arquivo da DI");
  } catch (const qv::text::XmlExternoInvalido& e) {
    // The parser's own exception is rethrown as AppError, so callers meet one error type for a bad
    // file.
    ddi::Falha(e.what());
  }
  ArquivoDI di;
  di.informacaoComplementar = raiz.Primeiro("informacaoComplementar") ? raiz.Primeiro("informacaoComplementar")->texto : "";
  di.dolar = TaxaDolarDI(di.informacaoComplementar);
  di.pesoLiquido = ddi::Primeiro(raiz, "cargaPesoLiquido", 100000.0);
  di.pesoBruto = ddi::Primeiro(raiz, "cargaPesoBruto", 100000.0);
  di.frete = ddi::Primeiro(raiz, "freteTotalDolares", 100.0);
  di.aliquotaPis = ddi::Primeiro(raiz, "pisPasepAliquotaAdValorem", 100.0);
  di.aliquotaCofins = ddi::Primeiro(raiz, "cofinsAliquotaAdValorem", 100.0);
  di.ipi = ddi::Primeiro(raiz, "ipiAliquotaAdValorem", 100.0);
  di.II = ddi::Primeiro(raiz, "iiAliquotaAdValorem", 100.0);
  di.seguro = ddi::Primeiro(raiz, "valorReaisSeguroInternacional", 100.0);
  di.numeroAdicao = ddi::Digitos<int>(raiz.Primeiro("numeroAdicao"), "numeroAdicao", false);
  di.numeroDI = ddi::Texto(raiz.Primeiro("numeroDI"));
  if (di.numeroDI.empty()) ddi::Falha("o campo numeroDI não foi encontrado.");
  const std::string data = ddi::Texto(raiz.Primeiro("dataRegistro"));
  // The order matters: length and digits are checked first, so the substr calls and dereferences
  // that follow always have four, two and two digits to read. "20270102" is read as year 2027,
  // month 1, day 2.
  if (data.size() != 8 || !qv::text::TodosDigitos(data) ||
      !qv::data::Date::Valida(*qv::text::LeDigitos<int>(data.substr(0, 4)), *qv::text::LeDigitos<int>(data.substr(4, 2)),
                              *qv::text::LeDigitos<int>(data.substr(6, 2))))
    ddi::Falha("o campo dataRegistro não é uma data (" + data + ").");
  di.dataRegistro = qv::data::Date(*qv::text::LeDigitos<int>(data.substr(0, 4)), *qv::text::LeDigitos<int>(data.substr(4, 2)),
                                   *qv::text::LeDigitos<int>(data.substr(6, 2)));
  di.localDesembaraco = ddi::Texto(raiz.Primeiro("armazenamentoRecintoAduaneiroNome"));
  di.ufDesembaraco = ddi::Texto(raiz.Primeiro("importadorEnderecoUf"));
  // The match is exact, accent and capitals included; any other text, or none, gives 1.
  di.tipoTransporte = ddi::Texto(raiz.Primeiro("viaTransporteNome")) == "AÉREA" ? 4 : 1;
  // The sale value may be split over several elements, which are added up: "1000" and "250" give
  // 12.50. An empty one is refused.
  for (const auto* v : raiz.Todos("condicaoVendaValorMoeda"))
    di.fob += ddi::Numero(raiz, v, "condicaoVendaValorMoeda", 100.0, true);
  di.quantidadeVolume = ddi::Texto(raiz.Primeiro("quantidadeVolume"));
  di.nomeEmbalagem = ddi::Texto(raiz.Primeiro("nomeEmbalagem"));
  const std::string ncm = ddi::Texto(raiz.Primeiro("dadosMercadoriaCodigoNcm"));

  // Each good takes the rates, number and NCM of the addition that holds it; a file without
  // additions pairs the n-th rate with the n-th good.
  const auto adicoes = raiz.Todos("adicao");
  // Runs on across additions without restarting, so fallback sequence numbers do not repeat
  // between them.
  int posicao = 0;
  for (const auto* a : adicoes) {
    const auto* numero = a->Primeiro("numeroAdicao");
    const auto* ncmAdicao = a->Primeiro("dadosMercadoriaCodigoNcm");
    for (const auto* m : a->Todos("mercadoria")) {
      auto r = ddi::Mercadoria(raiz, *m, ++posicao);
      // A rate the addition lacks becomes 0; it does not fall back to the header's, unlike the
      // number and NCM below.
      r.ipi = ddi::Primeiro(*a, "ipiAliquotaAdValorem", 100.0);
      r.II = ddi::Primeiro(*a, "iiAliquotaAdValorem", 100.0);
      r.numeroAdicao = numero ? ddi::Digitos<int>(numero, "numeroAdicao", false) : di.numeroAdicao;
      r.ncm = ncmAdicao ? ddi::Texto(ncmAdicao) : ncm;
      di.mercadorias.push_back(std::move(r));
    }
  }
  if (adicoes.empty()) {
    const auto ipis = raiz.Todos("ipiAliquotaAdValorem");
    const auto iis = raiz.Todos("iiAliquotaAdValorem");
    for (const auto* m : raiz.Todos("mercadoria")) {
      auto r = ddi::Mercadoria(raiz, *m, ++posicao);
      // Taken before the push, this is the good's zero-based place in the list. Goods beyond the
      // last rate keep the field's default.
      const std::size_t i = di.mercadorias.size();
      if (i < ipis.size()) r.ipi = ddi::Numero(raiz, ipis[i], "ipiAliquotaAdValorem", 100.0, false);
      if (i < iis.size()) r.II = ddi::Numero(raiz, iis[i], "iiAliquotaAdValorem", 100.0, false);
      r.numeroAdicao = di.numeroAdicao;
      r.ncm = ncm;
      di.mercadorias.push_back(std::move(r));
    }
  }
  if (di.mercadorias.empty()) ddi::Falha("nenhuma mercadoria encontrada.");
  return di;
}

}  // namespace qv::nfe
