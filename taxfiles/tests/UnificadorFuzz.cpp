// Fuzz target of the EFD-Contribuições files the unifier reads: the head office's file, a NUL, the branch's.
// Both are read as the files are (their bytes, their encoding, their lines), joined, checked and written
// into the unified filing; the first byte says whether block M is recomputed and whether the filing
// rectifies another. A run may stop with its message (EUnificacao); crashing, reading out of bounds,
// overflowing or leaking is not its right.
#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"
#include "tests/support/FuzzEscolha.h"
#include "tests/support/FuzzTenta.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace u = qv::taxfiles::unifier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  qvfuzz::Escolha e;
  if (!qvfuzz::Escolhe(dados, tamanho, 4, e)) return 0;
  // One unifier for every run, emptied after each, as the window keeps one.
  static u::TUnificadorSpedContribuicoes unificador;
  const std::size_t nul = e.texto.find('\0');
  const std::string matriz = e.texto.substr(0, nul);
  const std::string filial = nul == std::string::npos ? std::string() : e.texto.substr(nul + 1);
  qvfuzz::SoErroDaCasa([&] {
    unificador.LeArquivoSped(u::LinhasDoArquivo(matriz), 'M');
    unificador.LeArquivoSped(u::LinhasDoArquivo(filial), 'F');
    unificador.JuntaGruposD();
    unificador.ConferePeriodo();
    unificador.ConfereOrigens();
    unificador.UnificaBlocoM();
    u::TOpcoesUnificacao opcoes;
    opcoes.gerarApuracaoBlocoM = e.leitor & 1;
    opcoes.retificado = e.leitor & 2;
    opcoes.reciboAnterior = opcoes.retificado ? "123456789012345678901234567890123456789012" : "";
    if (opcoes.gerarApuracaoBlocoM) unificador.ApuraBlocoM();
    (void)unificador.ListaNaoUnificados();
    (void)unificador.GeraLinhas(opcoes);
    std::tm agora{};
    agora.tm_year = 124;
    agora.tm_mon = 2;
    agora.tm_mday = 15;
    (void)unificador.NomeArquivo(agora);
  });
  unificador.LimpaDataSets();
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
