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
#include "platform/data/DataSet.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Regex.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TextoRepetido.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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

}  // namespace

BENCHMARK(JsonAninhado)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonLargo)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexAberto)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexTodos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexFechos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexLatin1)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetCampos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
