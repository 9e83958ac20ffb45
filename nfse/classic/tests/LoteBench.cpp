// Writing, signing and wrapping a batch of 1,000 ABRASF v2 RPS (each RPS and the batch signed), as the
// batch send does before the request leaves; the counter "por_rps" is the time of one RPS. Beside it, the
// anchor: one RSA-2048 signature of a small document with the same certificate, so that the ratio of the
// two says how much of an RPS is the signing itself.
#include <benchmark/benchmark.h>

#include <string>

#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeWebService.h"
#include "nfse/classic/NotasFiscais.h"
#include "tests/support/BenchPrograma.h"

namespace {

using namespace nfse::classic;

void Configurar(TMotorNFSeClassico& c) {
  const ssltest::Certificado& cert = ssltest::Padrao();
  TConfiguracoesNFSe& conf = c.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Geral().Salvar = false;
  conf.WebServices().Salvar = false;
  conf.Arquivos().Salvar = false;
  conf.WebServices().Ambiente = dfeConversao::taHomologacao;
  TGeralConfNFSe& g = conf.Geral();
  g.PathIniCidades = NFSE_ARQINI;
  g.PathIniProvedor = NFSE_ARQINI;
  g.Emitente.CNPJ = "11222333000181";
  g.Emitente.InscMun = "12345";
  g.Emitente.RazSocial = "EMPRESA TESTE LTDA";
  g.Emitente.WebUser = "usuario";
  g.Emitente.WebSenha = "senha";
  // The provider's file asks for the batch to be validated on the way out, as a real send does.
  conf.Arquivos().SetPathSchemas(std::string(NFSE_SCHEMAS) + "/abrasf-v2");
  g.SetCodigoMunicipio(4314902);
}

void Preencher(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A1";
  n.DataEmissao = dfe::EncodeDateTime(2024, 5, 11, 9, 15, 0);
  n.Prestador.Cnpj = "11222333000181";
  n.Prestador.InscricaoMunicipal = "12345";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(100);
  n.Servico.Valores.ValorIss = Currency::FromDouble(5);
  n.Servico.Valores.Aliquota = 5;
  n.Servico.ItemListaServico = "07.02";
  n.Servico.Discriminacao = "Pintura externa";
  n.Servico.CodigoMunicipio = "4314902";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "44555666000199";
  n.Tomador.RazaoSocial = "Tomadora Ltda";
  n.Tomador.Endereco.Endereco = "Rua das Flores";
  n.Tomador.Endereco.UF = "RS";
}

void LoteAbrasfV2De1000Rps(benchmark::State& state) {
  TMotorNFSeClassico c;
  Configurar(c);
  for (int i = 1; i <= 1000; ++i) Preencher(c.NotasFiscais().Add().NFSe(), i);
  for (auto _ : state) {
    // The batch limit of the send is 50; the builder of the batch itself takes what it is given.
    c.GerarLote("15", 1000);
    benchmark::DoNotOptimize(c.Lote().EnvelopeSoap.size());
  }
  state.counters["por_rps"] =
      benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoteAbrasfV2De1000Rps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void AncoraAssinaturaRsa2048(benchmark::State& state) {
  TMotorNFSeClassico c;
  Configurar(c);
  const std::string xml = "<Rps><InfRps Id=\"x1\"><Numero>1</Numero></InfRps></Rps>";
  for (auto _ : state) benchmark::DoNotOptimize(c.SSL().Assinar(xml, "Rps", "InfRps", "", "", "", "Id"));
}
BENCHMARK(AncoraAssinaturaRsa2048)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
