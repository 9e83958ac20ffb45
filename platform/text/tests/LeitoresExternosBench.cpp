// The readers of outside text at 64 KiB, 256 KiB and 1 MiB of the worst shape found for each: the time
// grows with the size, not with its square.
//   JsonAninhado     lists nested to the depth bound, again and again (read whole, then walked by dump())
//   JsonLargo        one list of small objects (read whole, then walked by dump())
//   RegexAberto      "<return>" opened again and again, never closed, under the NFS-e reader's pattern
//                    (refused at the text's budget)
//   RegexTodos       the messages of a long answer, every one found (the text checked as UTF-8 once)
//   RegexLatin1      the same over a text that is no UTF-8 (matched byte by byte)
//   RegexFechos      an element's end tag repeated, every one found (the AEG unit's search of its request)
//   DataSetCampos    a dataset file of field definitions only (each name checked against the others)
//   XmlNomes         the one reader of outside XML (LeDocXml) at 64 KiB, 1 MiB, 8 MiB and at its bound (libxml2's
//                    look-ahead of 10,000,000 bytes, which this shape meets before the bounds on nodes and on
//                    bytes), the namespace shape at its worst within the bounds: a root declaring 255 prefixes and
//                    elements of 255 prefixed attributes each, every prefix resolved in a walk of those in
//                    scope; its peak memory (pico_MiB) measured in a child process
//   XmlNomesAninhados  the shape the bound on declarations in scope refuses: elements nested, each declaring
//                    255 prefixes of its own (refused at the second level, where it took seconds a MiB)
//   XmlAlemDoLimite  a text one byte past the bound, refused before libxml2 reads it
#include "platform/data/DataSet.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Regex.h"
#include "platform/text/XmlExterno.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/PicoDeMemoria.h"
#include "tests/support/TextoRepetido.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

std::size_t Tamanho(const benchmark::State& s) { return static_cast<std::size_t>(s.range(0)) << 10; }

void JsonAninhado(benchmark::State& state) {
  const int n = qv::text::kJsonProfundidadeMaxima - 1;
  const std::string fundo = std::string(n, '[') + "1" + std::string(n, ']') + ",";
  const std::string texto = "[" + qvteste::TextoRepetido(fundo, Tamanho(state)) + "0]";
  for (auto _ : state) benchmark::DoNotOptimize(qv::text::LeJsonExterno(texto, "A resposta").dump().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}

void JsonLargo(benchmark::State& state) {
  const std::string texto =
      "[" + qvteste::TextoRepetido(R"({"codigo":"E160","mensagem":"recusado","valor":12.5},)", Tamanho(state)) + "{}]";
  for (auto _ : state) benchmark::DoNotOptimize(qv::text::LeJsonExterno(texto, "A resposta").dump().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}

void RegexAberto(benchmark::State& state) {
  static const qv::text::Regex retorno("<([A-Za-z0-9_.-]+:)?return[^>]*>([\\s\\S]*?)</([A-Za-z0-9_.-]+:)?return>",
                                       true);
  const std::string texto = qvteste::TextoRepetido("<return>", Tamanho(state));
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(retorno.Procura(texto));
      state.SkipWithError("the budget was not met");
    } catch (const qv::text::ERegexLimite&) {
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}

void Todos(benchmark::State& state, const std::string& letra) {
  static const qv::text::Regex elemento("<messages\\b([^>]*)/?>");
  const std::string texto =
      "<r>" +
      qvteste::TextoRepetido("<messages code=\"E1\" message=\"Recus" + letra + "o: corrija\"/>", Tamanho(state)) +
      "</r>";
  std::size_t achados = 0;
  for (auto _ : state) benchmark::DoNotOptimize(achados = elemento.Todos(texto).size());
  state.counters["matches"] = static_cast<double>(achados);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}
void RegexTodos(benchmark::State& state) { Todos(state, "a\xC3\xA7\xC3\xA3"); }
void RegexFechos(benchmark::State& state) {
  static const qv::text::Regex fecha("</([A-Za-z0-9_.-]+:)?ConsultarNfseServicoPrestadoEnvio\\s*>", true);
  const std::string texto =
      qvteste::TextoRepetido("<a>ação</a></ns2:ConsultarNfseServicoPrestadoEnvio>", Tamanho(state));
  for (auto _ : state) benchmark::DoNotOptimize(fecha.Todos(texto).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}
void RegexLatin1(benchmark::State& state) { Todos(state, "a\xE7\xE3"); }

void DataSetCampos(benchmark::State& state) {
  std::string defs;
  for (int i = 0; defs.size() < Tamanho(state); ++i)
    defs += "<FIELD attrname=\"CAMPO" + std::to_string(i) + "\" fieldtype=\"ftString\" WIDTH=\"10\"/>";
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"1\"><METADATA><FIELDS>" +
                          defs + "</FIELDS></METADATA><ROWDATA></ROWDATA></DATAPACKET>";
  int campos = 0;
  for (auto _ : state) {
    qv::data::DataSet ds;
    ds.LoadFromXml(xml);
    benchmark::DoNotOptimize(campos = ds.FieldCount());
  }
  state.counters["fields"] = campos;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}


// The root's 255 declarations, then elements of 255 prefixed attributes until the text holds `tamanho` bytes
// or its nodes reach the reader's bound (an element and its attributes are 256 of them).
std::string TextoNomes(std::size_t tamanho) {
  const std::size_t nos = qv::text::LimitesXml{}.nos;
  std::string raiz = "<r";
  for (int k = 0; k < 255; ++k) raiz += " xmlns:p" + std::to_string(k) + "=\"urn:" + std::to_string(k) + "\"";
  raiz += ">";
  std::string elemento = "<e";
  for (int k = 0; k < 255; ++k) elemento += " p" + std::to_string(k) + ":a=\"1\"";
  elemento += "/>";
  std::string t = raiz;
  for (std::size_t n = 256; t.size() + elemento.size() + 4 <= tamanho && n + 256 <= nos; n += 256) t += elemento;
  return t + "</r>";
}

void Medir(benchmark::State& state, const std::string& texto, bool recusado) {
  const auto ler = [&] {
    try {
      benchmark::DoNotOptimize(qv::text::LeDocXml(texto, "O texto").get());
      if (recusado) state.SkipWithError("the reader read what it should refuse");
    } catch (const qv::text::XmlExternoInvalido&) {
      if (!recusado) state.SkipWithError("the reader refused what is within its bounds");
    }
  };
  for (auto _ : state) ler();
  qvbench::ContaPicoETamanho(state, ler, texto.size(), "texto_MiB");
}

// libxml2 looks ahead at most 10,000,000 bytes in a tree's parse ("Huge input lookup"): this shape meets that
// before the bound on nodes (10.5 MB of it) and the one on bytes; the case at the bound is the largest text
// under it.
constexpr std::size_t kBuscaLibXml = 10'000'000;
void XmlNomes(benchmark::State& state) {
  Medir(state, TextoNomes(std::min({Tamanho(state), qv::text::kXmlExternoMaximo, kBuscaLibXml - 4096})), false);
}

void XmlNomesAninhados(benchmark::State& state) {
  std::string aberto;
  for (int nivel = 0; aberto.size() < Tamanho(state); ++nivel) {
    aberto += "<e";
    for (int k = 0; k < 255; ++k)
      aberto += " xmlns:p" + std::to_string(nivel) + "_" + std::to_string(k) + "=\"urn:" + std::to_string(k) + "\"";
    for (int k = 0; k < 255; ++k) aberto += " p" + std::to_string(nivel) + "_" + std::to_string(k) + ":a=\"1\"";
    aberto += ">";
  }
  Medir(state, aberto, true);
}

void XmlAlemDoLimite(benchmark::State& state) {
  Medir(state, "<r>" + std::string(qv::text::kXmlExternoMaximo, 'x') + "</r>", true);
}

}  // namespace

BENCHMARK(JsonAninhado)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonLargo)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexAberto)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexTodos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexFechos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexLatin1)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetCampos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlNomes)->Arg(64)->Arg(1024)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlNomesAninhados)->Arg(64)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlAlemDoLimite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
