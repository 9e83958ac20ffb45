/*
 * Checks how the request records fill themselves through LerFromIni, which accepts INI text or the
 * path of a file. Each record reads a section of its own, such as ConsultarNFSe or CancelarNFSe.
 * When that section is absent the read still succeeds and the request fields return to their
 * defaults, so values from an earlier use do not survive. Input that is not INI at all, or a file
 * that is missing, raises an error.
 */
#include "nfse/provider/core/NFSeRequisicoes.h"

#include "engines/core/DFeException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace nfsex_requisicoes_test {

using namespace nfse::provider;
using qv::data::Currency;

// Valid INI text with a section that none of the records read, so it passes the format check and
// reaches the handling of an absent section.
constexpr const char* kOutraSecao = "[Outra]\nChave=1\n";

TEST(LerFromIni, SemASecaoFicamOsValoresDoConstrutor) {
  TInfConsultaNFSe c;
  // Values other than the defaults are set first. Without them, a read that left the record
  // untouched would pass unnoticed.
  c.NumeroLote = "antes";
  c.Pagina = 7;
  EXPECT_TRUE(c.LerFromIni(kOutraSecao));
  EXPECT_EQ(c.tpConsulta, tcPorNumero);
  EXPECT_EQ(c.tpPeriodo, tpEmissao);
  EXPECT_EQ(c.tpRetorno, trXml);
  EXPECT_EQ(c.NumeroLote, "");
  EXPECT_EQ(c.DataInicial, 0);
  EXPECT_EQ(c.Pagina, 1);

  TInfConsultaLinkNFSe l;
  l.Pagina = 3;
  EXPECT_TRUE(l.LerFromIni(kOutraSecao));
  // The default page is 0 for the link query but 1 for the note query.
  EXPECT_EQ(l.Pagina, 0);

  TInfCancelamento x;
  x.ValorNFSe = Currency::FromInt(5);
  EXPECT_TRUE(x.LerFromIni(kOutraSecao));
  EXPECT_EQ(x.ValorNFSe, 0);

  TInfEvento e;
  e.verAplic = "meu";
  EXPECT_TRUE(e.LerFromIni(kOutraSecao));
  EXPECT_EQ(e.pedRegEvento.tpEvento, teCancelamento);
  EXPECT_EQ(e.verAplic, "meu");  // the event's own fields are not read
}

TEST(LerFromIni, ConsultaComCodigosEDatas) {
  TInfConsultaNFSe c;
  // Dates are read day first, with either "/" or "-" between the parts: 01/02/2024 is 1 February.
  EXPECT_TRUE(c.LerFromIni(
      "[ConsultarNFSe]\ntpConsulta=3\ntpPeriodo=2\ntpRetorno=pdf\nDataInicial=01/02/2024\n"
      "DataFinal=29-02-2024\nCNPJPrestador=12345678000195\nPagina=4\n"));
  EXPECT_EQ(c.tpConsulta, tcPorPeriodo);
  EXPECT_EQ(c.tpPeriodo, tpCompetencia);
  EXPECT_EQ(c.tpRetorno, trPDF);
  EXPECT_EQ(c.DataInicial, dfe::EncodeDate(2024, 2, 1));
  EXPECT_EQ(c.DataFinal, dfe::EncodeDate(2024, 2, 29));
  EXPECT_EQ(c.CNPJPrestador, "12345678000195");
  EXPECT_EQ(c.Pagina, 4);

  // The same record is read again: the unknown code 9 falls back to tcPorNumero, and a date of "0"
  // counts as no date. Text that is no date at all raises an error instead.
  EXPECT_TRUE(c.LerFromIni("[ConsultarNFSe]\ntpConsulta=9\nDataInicial=0\n"));
  EXPECT_EQ(c.tpConsulta, tcPorNumero);
  EXPECT_EQ(c.DataInicial, 0);
  EXPECT_THROW(c.LerFromIni("[ConsultarNFSe]\nDataInicial=abc\n"), dfe::EConversao);
}

TEST(LerFromIni, CancelamentoComValorNasDuasEscritas) {
  // The last separator marks the decimals and the earlier one only groups digits, so all three
  // spellings give 1234.56. The raw value carries four decimals, hence 12345600.
  for (const char* valor : {"1.234,56", "1,234.56", " 1234.56 "}) {
    TInfCancelamento x;
    EXPECT_TRUE(x.LerFromIni(std::string("[CancelarNFSe]\nNumeroNFSe=88\nNumeroRps=12\nValorNFSe=") + valor +
                             "\nMotCancelamento=Erro na emissao\n"));
    EXPECT_EQ(x.ValorNFSe, Currency::FromRaw(12345600)) << valor;
    EXPECT_EQ(x.NumeroNFSe, "88");
    EXPECT_EQ(x.NumeroRps, 12);
    EXPECT_EQ(x.MotCancelamento, "Erro na emissao");
  }
  TInfCancelamento x;
  // Unlike a bad date, an amount that cannot be read becomes zero and raises nothing.
  EXPECT_TRUE(x.LerFromIni("[CancelarNFSe]\nValorNFSe=abc\n"));
  EXPECT_EQ(x.ValorNFSe, 0);
}

TEST(LerFromIni, EventoPeloCodigo) {
  TInfEvento e;
  // The event type is given by its text code, not by the position of the enum value.
  EXPECT_TRUE(e.LerFromIni("[Evento]\ntpAmb=2\ntpEvento=e105102\nchSubstituta=ABC\nnPedRegEvento=3\n"));
  EXPECT_EQ(e.pedRegEvento.tpAmb, 2);
  EXPECT_EQ(e.pedRegEvento.tpEvento, teCancelamentoSubstituicao);
  EXPECT_EQ(e.pedRegEvento.chSubstituta, "ABC");
  EXPECT_EQ(e.pedRegEvento.nPedRegEvento, 3);
}

TEST(LerFromIni, TextoOuArquivoInvalido) {
  TInfConsultaLinkNFSe l;
  const std::string ausente = "/tmp/nao-existe-consulta-link-nfse.ini";
  try {
    l.LerFromIni(ausente);
    // FAIL leaves the test by returning, not by throwing, so the handler below cannot swallow it.
    FAIL() << "a missing file was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + ausente + " não encontrado.");
  }
  // Empty text, markup and a long run of letters without a section are all refused with the same
  // message, rather than being reported as a missing file.
  for (const std::string& texto : {std::string(), std::string("<a>x</a>"), std::string(300, 'a')}) {
    try {
      l.LerFromIni(texto);
      FAIL() << "accepted " << texto;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Texto INI informado não é válido.");
    }
  }
}

}  // namespace nfsex_requisicoes_test
