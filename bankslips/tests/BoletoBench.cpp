// How long the slip engine takes with big files: a return of 10,000 lines of each layout read into titles,
// and 10,000 titles written to a remittance of each layout; and a CNAB 240 return read at 64 KiB, 1 MiB, 8 MiB
// and at the engine's bound of 64 MiB (RetornoPorTamanho, its time and peak memory, taken in a child
// process), one byte past the bound refused before it is held (RetornoAlemDoLimite). The anchor splits a file of the same size into
// its lines, the least any reader of it must do.
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/PicoDeMemoria.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

constexpr int kQuantidade = 10000;

void Prepara(TMotorBoleto& b, TLayoutRemessa layout) {
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  b.LayoutRemessa = layout;
  TCedente& c = b.Cedente();
  c.Nome = "Empresa Teste Ltda";
  c.CodigoCedente = "4567890";
  c.SetAgencia("1234");
  c.AgenciaDigito = "5";
  c.SetConta("0012345");
  c.ContaDigito = "6";
  c.SetCNPJCPF("11222333000181");
  b.DataArquivo = Date(2025, 3, 10);
}

void Titulos(TMotorBoleto& b) {
  b.LimparTitulos();
  for (int i = 1; i <= kQuantidade; ++i) {
    TTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero(std::to_string(i));
    t.NumeroDocumento = "NF-" + std::to_string(i);
    t.SeuNumero = t.NumeroDocumento;
    t.SetVencimento(Date(2025, 4, 10));
    t.DataDocumento = Date(2025, 3, 10);
    t.SetValorDocumento(Currency::FromRaw(1000000 + i * 100));
    t.PercentualMulta = 2;
    t.Sacado.NomeSacado = "João da Silva";
    t.Sacado.CNPJCPF = "12345678909";
    t.Sacado.Logradouro = "Rua das Flores";
    t.Sacado.CEP = "01310100";
  }
}

std::string Remessa(TMotorBoleto& b) {
  std::ostringstream s;
  b.GerarRemessaStream(1, s);
  return s.str();
}

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t fim = texto.find("\r\n", i);
    linhas.push_back(texto.substr(i, fim - i));
    if (fim == std::string::npos) break;
    i = fim + 2;
  }
  return linhas;
}

void Escrever(benchmark::State& state, TLayoutRemessa layout) {
  TMotorBoleto b;
  Prepara(b, layout);
  Titulos(b);
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}

// A CNAB 400 return of 10,000 paid titles, from the fake bank.
std::string Retorno400() {
  TMotorBoleto b;
  Prepara(b, TLayoutRemessa::c400);
  Titulos(b);
  return qv::boleto::teste::RetornoDaRemessa400(Remessa(b), qv::boleto::teste::MapaBradesco400(), "06",
                                                Date(2025, 4, 11));
}

// A CNAB 240 return of 5,000 titles, each a segment T and a segment U.
std::string Retorno240() {
  using qv::boleto::teste::TLinhaRetorno;
  TLinhaRetorno h(240);
  h.Coloca(1, 8, "23700000").Coloca(18, 32, "211222333000181").Coloca(143, 151, "211032025");
  std::string s = h.Linha() + "\r\n";
  for (int i = 1; i <= kQuantidade / 2; ++i) {
    TLinhaRetorno t(240);
    t.Coloca(1, 8, "23700013").Numero(9, 13, 2 * i - 1).Coloca(14, 17, "T 06").Coloca(39, 40, "09")
        .Numero(46, 56, i).Coloca(58, 58, "1").Coloca(59, 73, "NF-" + std::to_string(i)).Coloca(74, 81, "10042025")
        .Numero(82, 96, 10000 + i).Coloca(214, 223, "00");
    TLinhaRetorno u(240);
    u.Coloca(1, 8, "23700013").Numero(9, 13, 2 * i).Coloca(14, 14, "U").Numero(78, 92, 10000 + i)
        .Coloca(138, 153, "1104202512042025");
    s += t.Linha() + "\r\n" + u.Linha() + "\r\n";
  }
  TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "23799999");
  // The bank's batch around the segments, and the counts of the trailers.
  return qv::boleto::teste::RetornoInteiro(s + trailer.Linha() + "\r\n");
}

void Ler(benchmark::State& state, const std::string& arquivo) {
  TMotorBoleto b;
  Prepara(b, TLayoutRemessa::c400);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(arquivo)); },
      [&] {
        b.LerRetorno(arquivo);
        benchmark::DoNotOptimize(b.ListadeBoletos().size());
      });
}

// A CNAB 240 return of paid titles (a segment T and a segment U each) of about `tamanho` bytes, trailers and all.
std::string Retorno240DeTamanho(std::size_t tamanho) {
  using qv::boleto::teste::TLinhaRetorno;
  TLinhaRetorno h(240);
  h.Coloca(1, 8, "23700000").Coloca(18, 32, "211222333000181").Coloca(143, 151, "211032025");
  std::string s = h.Linha() + "\r\n";
  s.reserve(tamanho + 1024);
  // Room for the trailers and the batch around the segments.
  for (int i = 1; s.size() + 8 * 242 < tamanho; ++i) {
    TLinhaRetorno t(240);
    t.Coloca(1, 8, "23700013").Numero(9, 13, (2 * i - 1) % 100000).Coloca(14, 17, "T 06").Coloca(39, 40, "09")
        .Numero(46, 56, i).Coloca(58, 58, "1").Coloca(59, 73, "NF-" + std::to_string(i)).Coloca(74, 81, "10042025")
        .Numero(82, 96, 10000 + i % 1000).Coloca(214, 223, "00");
    TLinhaRetorno u(240);
    u.Coloca(1, 8, "23700013").Numero(9, 13, (2 * i) % 100000).Coloca(14, 14, "U").Numero(78, 92, 10000 + i % 1000)
        .Numero(93, 107, 9750 + i % 1000).Coloca(138, 153, "1104202512042025");
    s += t.Linha() + "\r\n" + u.Linha() + "\r\n";
  }
  TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "23799999");
  return qv::boleto::teste::RetornoInteiro(s + trailer.Linha() + "\r\n");
}

void LerRetornoDeTamanho(benchmark::State& state, const std::string& arquivo, bool recusado) {
  const auto ler = [&] {
    TMotorBoleto b;
    Prepara(b, TLayoutRemessa::c240);
    try {
      b.LerRetorno(arquivo);
      if (recusado) state.SkipWithError("the engine read a return past its bound");
      benchmark::DoNotOptimize(b.ListadeBoletos().size());
    } catch (const EBoletoException& e) {
      if (!recusado) state.SkipWithError(e.what());
    }
  };
  for (auto _ : state) ler();
  qvbench::ContaPicoETamanho(state, ler, arquivo.size(), "arquivo_MiB");
}

void RetornoPorTamanho(benchmark::State& state) {
  const std::size_t tamanho =
      std::min<std::size_t>(qvbench::Tamanho(static_cast<std::size_t>(state.range(0)) << 10), kRetornoMaximo);
  LerRetornoDeTamanho(state, Retorno240DeTamanho(tamanho), false);
}
void RetornoAlemDoLimite(benchmark::State& state) {
  LerRetornoDeTamanho(state, std::string(kRetornoMaximo + 1, ' '), true);
}

void LerRetorno400(benchmark::State& state) { Ler(state, Retorno400()); }
void LerRetorno240(benchmark::State& state) { Ler(state, Retorno240()); }
void GerarRemessa400(benchmark::State& state) { Escrever(state, TLayoutRemessa::c400); }
void GerarRemessa240(benchmark::State& state) { Escrever(state, TLayoutRemessa::c240); }

// Banco do Brasil's CNAB 240, with an agreement of seven characters: 10,000 titles written, and a return of
// 5,000 titles read.
void PreparaBancoBrasil(TMotorBoleto& b) {
  Prepara(b, TLayoutRemessa::c240);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBancoDoBrasil);
  b.Cedente().Convenio = "1234567";
}

void GerarRemessa240BancoBrasil(benchmark::State& state) {
  TMotorBoleto b;
  PreparaBancoBrasil(b);
  Titulos(b);
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}

void LerRetorno240BancoBrasil(benchmark::State& state) {
  std::string arquivo = Retorno240();
  for (std::size_t i = 0; i < arquivo.size(); i += 242) arquivo.replace(i, 3, "001");
  TMotorBoleto b;
  PreparaBancoBrasil(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(arquivo)); },
      [&] {
        b.LerRetorno(arquivo);
        benchmark::DoNotOptimize(b.ListadeBoletos().size());
      });
}

BENCHMARK(GerarRemessa240BancoBrasil)->Unit(benchmark::kMillisecond);
BENCHMARK(LerRetorno240BancoBrasil)->Unit(benchmark::kMillisecond);

BENCHMARK(RetornoPorTamanho)->Arg(64)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(RetornoAlemDoLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(LerRetorno400)->Unit(benchmark::kMillisecond);
BENCHMARK(LerRetorno240)->Unit(benchmark::kMillisecond);
BENCHMARK(GerarRemessa400)->Unit(benchmark::kMillisecond);
BENCHMARK(GerarRemessa240)->Unit(benchmark::kMillisecond);

// Itaú's CNAB 400: 10,000 titles written, and the return of them all paid read back.
void PreparaItau(TMotorBoleto& b) {
  Prepara(b, TLayoutRemessa::c400);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
  b.Cedente().SetConta("12345");
  Titulos(b);
}

void GerarRemessaItau400(benchmark::State& state) {
  TMotorBoleto b;
  PreparaItau(b);
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}

void LerRetornoItau400(benchmark::State& state) {
  TMotorBoleto b;
  PreparaItau(b);
  const std::string arquivo =
      qv::boleto::teste::RetornoDaRemessa400(Remessa(b), qv::boleto::teste::MapaItau400(), "06", Date(2025, 4, 11));
  // The fake bank names no beneficiary document: the file's is taken.
  b.LeCedenteRetorno = true;
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(arquivo)); },
      [&] {
        b.LerRetorno(arquivo);
        benchmark::DoNotOptimize(b.ListadeBoletos().size());
      });
}

BENCHMARK(GerarRemessaItau400)->Unit(benchmark::kMillisecond);
BENCHMARK(LerRetornoItau400)->Unit(benchmark::kMillisecond);

// Santander, Sicoob, Sicredi, Unicred, Mercantil and Citibank: Sicredi's CNAB 240, written and read.
void PreparaSicredi(TMotorBoleto& b) {
  Prepara(b, TLayoutRemessa::c240);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobSicred);
  b.Cedente().SetAgencia("0100");
  b.Cedente().AgenciaDigito = "02";
  b.Cedente().CodigoCedente = "12345";
  b.Cedente().SetConta("12345");
}

// A Sicredi CNAB 240 return of 5,000 titles, each a segment T and a segment U.
std::string RetornoSicredi240() {
  using qv::boleto::teste::TLinhaRetorno;
  TLinhaRetorno h(240);
  h.Coloca(1, 8, "74800000").Coloca(19, 32, "11222333000181").Coloca(33, 37, "12345").Coloca(54, 57, "0100")
      .Coloca(143, 151, "211032025");
  std::string s = h.Linha() + "\r\n";
  for (int i = 1; i <= kQuantidade / 2; ++i) {
    TLinhaRetorno t(240);
    t.Coloca(1, 8, "74800013").Numero(9, 13, 2 * i - 1).Coloca(14, 17, "T 06").Numero(38, 45, 25200000 + i)
        .Coloca(58, 58, "1").Coloca(59, 73, "NF-" + std::to_string(i)).Coloca(74, 81, "10042025")
        .Numero(82, 96, 10000 + i).Coloca(214, 215, "00");
    TLinhaRetorno u(240);
    u.Coloca(1, 8, "74800013").Numero(9, 13, 2 * i).Coloca(14, 14, "U").Numero(78, 92, 10000 + i)
        .Coloca(138, 153, "1104202512042025");
    s += t.Linha() + "\r\n" + u.Linha() + "\r\n";
  }
  TLinhaRetorno trailer(240);
  trailer.Coloca(1, 8, "74899999");
  // The bank's batch around the segments, and the counts of the trailers.
  return qv::boleto::teste::RetornoInteiro(s + trailer.Linha() + "\r\n");
}

void GerarRemessaSicredi240(benchmark::State& state) {
  TMotorBoleto b;
  PreparaSicredi(b);
  Titulos(b);
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}

void LerRetornoSicredi240(benchmark::State& state) {
  const std::string arquivo = RetornoSicredi240();
  TMotorBoleto b;
  PreparaSicredi(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(arquivo)); },
      [&] {
        b.LerRetorno(arquivo);
        benchmark::DoNotOptimize(b.ListadeBoletos().size());
      });
}

BENCHMARK(GerarRemessaSicredi240)->Unit(benchmark::kMillisecond);
BENCHMARK(LerRetornoSicredi240)->Unit(benchmark::kMillisecond);


// Banrisul's CNAB 240 of the same titles: P, Q and R each, every segment numbered when the lot closes.
void GerarRemessa240Banrisul(benchmark::State& state) {
  TMotorBoleto b;
  Prepara(b, TLayoutRemessa::c240);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBanrisul);
  b.Cedente().CodigoCedente = "456789012";
  Titulos(b);
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}
BENCHMARK(GerarRemessa240Banrisul)->Unit(benchmark::kMillisecond);

// C6's CNAB 400, whose details are 710 characters with a message record past 30 characters of message: 10,000
// titles written.
void GerarRemessaC6400(benchmark::State& state) {
  TMotorBoleto b;
  Prepara(b, TLayoutRemessa::c400);
  b.Banco().SetTipoCobranca(TTipoCobranca::cobBancoC6);
  Titulos(b);
  for (const auto& t : b.ListadeBoletos()) {
    t->Mensagem = {"Não receber após o vencimento", "Após 30 dias, protesto"};
    t->Sacado.Email = "joao@example.com";
  }
  const std::string amostra = Remessa(b);
  qvbench::MedirIntercaladoComAncora(
      state, [&] { benchmark::DoNotOptimize(Linhas(amostra)); }, [&] { benchmark::DoNotOptimize(Remessa(b)); });
}

BENCHMARK(GerarRemessaC6400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
