// The readers of outside documents at 64 KiB, 256 KiB and 1 MiB of the worst shape found for each, their time
// and their peak memory (pico_mb: what one run takes above what the program held, measured in a child process):
// both grow with the size at most, and stop at the readers' bounds.
//   XmlEntidades       an NFS-e answer of one entity referenced again and again (it read as a billion bytes from
//                      130 KB): refused at its document type
//   XmlAtributos       an NF-e whose infNFe has an attribute every 8 bytes (libxml2 checks each against all before
//                      it: 12.85 s at 1 MiB): refused at the 257th
//   XmlAtributosLimite elements of 256 attributes each, the most the reader takes, read whole into the tree
//   XmlNos             the densest tree, an element every 4 bytes, read whole into the tree with its wrappers
//   PlanilhaCopias     a workbook's one shared text shown by every cell (a copy for each: 1 MiB shown by 2,000,000
//                      cells is 2 TB): refused at the texts' bound (64 MiB)
//   PlanilhaCelulas    a sheet of one small number every 16 bytes, read whole, cell by cell, as a stream
//   CertificadoIteracoes  a PKCS#12 of 4,194,303 iterations for its MAC and each encryption (seconds each before):
//                      refused before one runs (its size is the file's own)
#include "engines/core/Leitor.h"
#include "engines/core/comp/XmlDocument.h"
#include "engines/core/ssl/OpenSSLUtil.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeR.h"
#include "platform/report/Planilha.h"
#include "platform/report/tests/LivroMinimo.h"
#include "platform/text/Arquivo.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TextoRepetido.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

std::size_t Tamanho(const benchmark::State& s) { return static_cast<std::size_t>(s.range(0)) << 10; }

long Campo(const char* nome) {
  std::ifstream f("/proc/self/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind(nome, 0) == 0) return std::stol(linha.substr(std::string(nome).size()));
  return 0;
}

// The peak resident memory one run of `f` takes above what the process held, in MB, run in a child process so
// that the parent's own peak (an earlier case's) does not hide it. A run that throws is a run: the refusals
// are what the cases measure.
double PicoMb(const std::function<void()>& f) {
  int canal[2];
  if (pipe(canal) != 0) throw std::runtime_error("pipe");
  const pid_t filho = fork();
  if (filho == 0) {
    close(canal[0]);
    // What the parent freed and kept goes back to the system first, so that the case's memory is faulted in
    // anew and counted; then the peak starts again at the present (Linux's clear_refs 5).
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long antes = Campo("VmRSS:");
    try {
      f();
    } catch (...) {
    }
    const long pico = Campo("VmHWM:") - antes;
    const ssize_t escrito = write(canal[1], &pico, sizeof pico);
    _exit(escrito == sizeof pico ? 0 : 1);
  }
  close(canal[1]);
  long pico = -1;
  const ssize_t lido = read(canal[0], &pico, sizeof pico);
  close(canal[0]);
  int estado = 0;
  waitpid(filho, &estado, 0);
  if (lido != sizeof pico || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    throw std::runtime_error("the measuring child failed");
  return static_cast<double>(pico) / 1024.0;
}

// The case's run: timed in the loop, measured once in a child; `recusa` whether the reader must refuse it.
void Mede(benchmark::State& state, std::size_t bytes, bool recusa, const std::function<void()>& f) {
  const auto roda = [&] {
    try {
      f();
    } catch (const std::exception& e) {
      if (!recusa) throw;
      return true;
    }
    return false;
  };
  for (auto _ : state) {
    if (roda() != recusa) {
      state.SkipWithError(recusa ? "the reader took what it must refuse" : "the reader refused what it must take");
      return;
    }
  }
  state.counters["pico_mb"] = PicoMb(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

std::string Atributos(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += " a" + std::to_string(i) + "=\"1\"";
  return s;
}

void XmlEntidades(benchmark::State& state) {
  const std::string xml = "<!DOCTYPE r [<!ENTITY e \"" + std::string(1000, 'x') + "\">]><r><Mensagem>" +
                          qvteste::TextoRepetido("&e;", Tamanho(state)) + "</Mensagem></r>";
  Mede(state, xml.size(), true, [&] {
    TXmlDocument doc;
    doc.LoadFromXml(xml, "A resposta do provedor");
  });
}

void XmlAtributos(benchmark::State& state) {
  std::string xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
                    "Id=\"NFe35240511222333000181550010000043211123456780\"";
  for (std::size_t i = 0; xml.size() < Tamanho(state); ++i) xml += " a" + std::to_string(i) + "=\"1\"";
  xml += "><ide/></infNFe></NFe>";
  Mede(state, xml.size(), true, [&] {
    nfe::TNFe n;
    nfe::TNFeR r(n);
    r.Leitor().Arquivo = xml;
    r.LerXml();
  });
}

void XmlAtributosLimite(benchmark::State& state) {
  const std::string xml = "<r>" + qvteste::TextoRepetido("<e" + Atributos(255) + "/>", Tamanho(state)) + "</r>";
  Mede(state, xml.size(), false, [&] {
    TXmlDocument doc;
    doc.LoadFromXml(xml, "A resposta do provedor");
    benchmark::DoNotOptimize(doc.Root()->Childrens().Count());
  });
}

void XmlNos(benchmark::State& state) {
  const std::string xml = "<r>" + qvteste::TextoRepetido("<a/>", Tamanho(state)) + "</r>";
  Mede(state, xml.size(), false, [&] {
    TXmlDocument doc;
    doc.LoadFromXml(xml, "A resposta do provedor");
    benchmark::DoNotOptimize(doc.Root()->Childrens().Count());
  });
}

std::string Pasta() {
  const auto p = std::filesystem::temp_directory_path() / ("qv-leitores-limitados-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p.string();
}

struct Apaga {
  std::string arquivo;
  ~Apaga() {
    // The file, and its folder once it holds nothing else.
    std::error_code ignorado;
    std::filesystem::remove(arquivo, ignorado);
    std::filesystem::remove(std::filesystem::path(arquivo).parent_path(), ignorado);
  }
};

void PlanilhaCopias(benchmark::State& state) {
  const std::size_t metade = Tamanho(state) / 2;
  const std::string sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
                          std::string(metade, 'y') + "</t></si></sst>";
  const std::string folha = qvtest::FolhaXlsx(qvteste::TextoRepetido("<row><c t=\"s\"><v>0</v></c></row>", metade));
  const Apaga arquivo{Pasta() + "/copias-" + std::to_string(state.range(0)) + ".xlsx"};
  qv::text::GravaArquivo(arquivo.arquivo, qvtest::LivroXlsx(folha, sst));
  // Refused once the copies pass the texts' bound; within it, read.
  const std::size_t copias = metade * (metade / 34);
  Mede(state, sst.size() + folha.size(), copias > report::LimitesPlanilha{}.bytes,
       [&] { report::LePlanilha(arquivo.arquivo); });
}

void PlanilhaCelulas(benchmark::State& state) {
  const std::string folha = qvtest::FolhaXlsx(
      "<row>" + qvteste::TextoRepetido("<c><v>1</v></c>", Tamanho(state)) + "</row>");
  const Apaga arquivo{Pasta() + "/celulas-" + std::to_string(state.range(0)) + ".xlsx"};
  qv::text::GravaArquivo(arquivo.arquivo, qvtest::LivroXlsx(folha));
  report::LimitesPlanilha limites;
  limites.colunas = 1 << 20;
  Mede(state, folha.size(), false, [&] { benchmark::DoNotOptimize(report::LePlanilha(arquivo.arquivo, limites).size()); });
}

void CertificadoIteracoes(benchmark::State& state) {
  static const std::string pfx = [] {
    ssltest::Opcoes o;
    o.bits = 1024;
    o.iteracoes = 65536;
    o.iteracoesMac = 65536;
    std::string p = ssltest::Gerar(o).pfx;
    const std::string de("\x02\x03\x01\x00\x00", 5), para("\x02\x03\x3F\xFF\xFF", 5);
    for (std::size_t i = p.find(de); i != std::string::npos; i = p.find(de, i + 5)) p.replace(i, 5, para);
    return p;
  }();
  Mede(state, pfx.size(), true, [&] {
    DFeOpenSSLUtil::TConteudoPFX c;
    DFeOpenSSLUtil::LerPFX(pfx, "segredo-teste", c);
  });
}

}  // namespace

BENCHMARK(XmlEntidades)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlAtributos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlAtributosLimite)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlNos)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanilhaCopias)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanilhaCelulas)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(CertificadoIteracoes)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
