/*
 * Builds the municipality table from two embedded CSV texts and answers lookups by either code.
 * LerMunicipios parses the IBGE rows, sorts them, then fills in the four-digit codes from the
 * second text and from a short list of corrections. Tabela runs it on the first lookup and adds
 * the two indexes, which the public functions share from then on. A malformed row or code throws
 * instead of yielding a partial table.
 */
#include "nfse/common/Municipios.h"

#include "nfse/common/DadosEmbutidos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace nfse::common {

namespace {

// Where the published compilation of the federal list in data/ is known to be wrong or short. It gives
// Porteirão (GO) the code 9557 of its neighbour Portelândia, whose code it is; Porteirão's is 1060. It lacks
// Governador Jorge Teixeira (RO): of the four-digit codes the engines carry, one to one with the 5,570
// municipalities, 0693 is the one no other municipality holds (scripts/confere-tabelas-nfse checks both).
struct Correcao {
  std::int32_t codigoIBGE;
  int codigo4;
};
constexpr std::array kCorrecoesTOM{Correcao{5218052, 1060}, Correcao{1101005, 693}};

// The whole field must be a number: "0033" gives 33, while an empty field, a leading space or "+",
// trailing characters or an overflow throw, naming the file.
int Numero(const std::string& campo, std::string_view arquivo) {
  int valor = 0;
  const auto r = std::from_chars(campo.data(), campo.data() + campo.size(), valor);
  if (campo.empty() || r.ec != std::errc() || r.ptr != campo.data() + campo.size())
    throw std::runtime_error(std::string(arquivo) + ": '" + campo + "' is no code");
  return valor;
}

struct Indices {
  std::vector<Municipio> linhas;
  // Holds positions in linhas, not pointers, so the struct can be moved out of the initializer
  // without breaking the index.
  std::unordered_map<std::int32_t, std::size_t> porIBGE;
  std::array<std::int32_t, 10000> porCodigo4{};  // IBGE code by four-digit code; 0: none
};

const Indices& Tabela() {
  // A local static is initialized once even when threads race for it; if the reading throws, the
  // next call tries again.
  static const Indices tabela = [] {
    Indices t;
    t.linhas = LerMunicipios(dados::MunicipiosIBGE(), dados::MunicipiosTOM());
    t.porIBGE.reserve(t.linhas.size());
    for (std::size_t i = 0; i < t.linhas.size(); ++i) {
      const Municipio& m = t.linhas[i];
      t.porIBGE.emplace(m.codigoIBGE, i);
      // Code 0 means none and must not take a slot; the upper bound keeps a five-digit code from
      // writing past the array.
      if (m.codigo4 > 0 && m.codigo4 < static_cast<int>(t.porCodigo4.size())) t.porCodigo4[m.codigo4] = m.codigoIBGE;
    }
    return t;
  }();
  return tabela;
}

}  // namespace

namespace {

// Splits one line into fields, so `a;"b;""c"""` becomes a and b;"c". There is at least one field,
// and a trailing ";" adds an empty last one.
std::vector<std::string> CamposCsv(std::string_view linha) {
  if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
  std::vector<std::string> campos(1);
  bool aspas = false;
  for (std::size_t i = 0; i < linha.size(); ++i) {
    const char c = linha[i];
    if (aspas) {
      if (c != '"') {
        campos.back() += c;
      } else if (i + 1 < linha.size() && linha[i + 1] == '"') {
        campos.back() += '"';
        ++i;
      } else {
        aspas = false;
      }
    } else if (c == '"') {
      aspas = true;
    } else if (c == ';') {
      campos.emplace_back();
    } else {
      campos.back() += c;
    }
  }
  return campos;
}

}  // namespace

std::vector<std::vector<std::string>> LinhasCsv(std::string_view csv) {
  std::vector<std::vector<std::string>> linhas;
  bool cabecalho = true;
  while (!csv.empty()) {
    // Lines are cut before quotes are looked at, so a quoted field cannot hold a line break.
    const std::size_t fim = csv.find('\n');
    const std::string_view l = csv.substr(0, fim);
    csv = fim == std::string_view::npos ? std::string_view{} : csv.substr(fim + 1);
    // The exchange has to stay first in the condition: it drops the first line whatever that
    // holds, even when it is empty.
    if (std::exchange(cabecalho, false) || l.empty() || l == "\r") continue;
    linhas.push_back(CamposCsv(l));
  }
  return linhas;
}

std::vector<Municipio> LerMunicipios(std::string_view csvIBGE, std::string_view csvTOM) {
  std::vector<Municipio> linhas;
  linhas.reserve(5600);
  // codigo;municipio;uf;codigo_uf
  for (const std::vector<std::string>& c : LinhasCsv(csvIBGE)) {
    if (c.size() < 3) throw std::runtime_error("municipios-ibge.csv: uma linha sem os seus três campos");
    linhas.push_back({Numero(c[0], "municipios-ibge.csv"), c[1], c[2], 0});
  }
  // achar searches by halves and needs this order; the rows are neither added to nor reordered
  // afterwards, so its pointers stay valid.
  std::sort(linhas.begin(), linhas.end(),
            [](const Municipio& a, const Municipio& b) { return a.codigoIBGE < b.codigoIBGE; });
  const auto achar = [&](std::int32_t codigo) -> Municipio* {
    auto it = std::lower_bound(linhas.begin(), linhas.end(), codigo,
                               [](const Municipio& m, std::int32_t c) { return m.codigoIBGE < c; });
    return it != linhas.end() && it->codigoIBGE == codigo ? &*it : nullptr;
  };
  // codigo_ibge;codigo_tom;municipio;uf; the names are the compilation's spelling, the IBGE list's win.
  for (const std::vector<std::string>& c : LinhasCsv(csvTOM)) {
    if (c.size() < 2) throw std::runtime_error("municipios-tom.csv: uma linha sem os seus campos de código");
    // A code absent from the IBGE list is passed over; if one is repeated, its last row wins.
    if (Municipio* m = achar(Numero(c[0], "municipios-tom.csv"))) m->codigo4 = Numero(c[1], "municipios-tom.csv");
  }
  // Runs after the file's rows so that a correction replaces what they gave.
  for (const Correcao& k : kCorrecoesTOM)
    if (Municipio* m = achar(k.codigoIBGE)) m->codigo4 = k.codigo4;
  return linhas;
}

std::string Codigo4Texto(int codigo4) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04d", codigo4);
  return texto;
}

const std::vector<Municipio>& Municipios() { return Tabela().linhas; }

const Municipio* MunicipioPorIBGE(std::int64_t codigo) {
  const Indices& t = Tabela();
  // Checked before narrowing, since 4294967296 + 1100015 would otherwise wrap to 1100015 and find
  // a municipality.
  if (codigo < 0 || codigo > INT32_MAX) return nullptr;
  const auto it = t.porIBGE.find(static_cast<std::int32_t>(codigo));
  return it == t.porIBGE.end() ? nullptr : &t.linhas[it->second];
}

const Municipio* MunicipioPorCodigo4(std::int64_t codigo) {
  const Indices& t = Tabela();
  if (codigo <= 0 || codigo > 9997) return nullptr;
  const std::int32_t ibge = t.porCodigo4[static_cast<std::size_t>(codigo)];
  return ibge == 0 ? nullptr : MunicipioPorIBGE(ibge);
}

}  // namespace nfse::common
