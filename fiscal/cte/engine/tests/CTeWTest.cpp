/*
 * Checks the CT-e writer on a list of cases: the XML and the alert lines it produces must equal
 * stored files byte for byte, and the XML, read by TCTeR into a fresh document and written again,
 * must come out identical. The fixture sets the time zone mode before a case runs, so that the
 * text does not depend on the machine's zone.
 */
#include "fiscal/cte/engine/CTeR.h"
#include "fiscal/cte/engine/CTeW.h"
#include "fiscal/cte/engine/tests/CTeCasos.h"
#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/DFeUtil.h"
#include "fiscal/engine/Gerador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cte {
namespace {

using namespace teste;

std::string Ler(const std::string& caminho) {
  // Binary mode, here and in Gravar, keeps line endings as written. A file that cannot be opened
  // reads as empty text, so a missing XML golden fails the comparison instead of stopping the
  // test.
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Gravar(const std::string& caminho, const std::string& texto) {
  std::ofstream f(caminho, std::ios::binary);
  f << texto;
}

std::string Alertas(const TGerador& g) {
  std::string r;
  for (const std::string& a : g.ListaDeAlertas) r += a + "\n";
  return r;
}

class CTeWOuro : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    dfeAuxiliar::ObterTimeZoneConf().SetModoDeteccao(dfeAuxiliar::tzPCN);
  }
};

// Byte-exact text and alert lines; QV_CTE_ATUALIZAR=1 writes the files afresh.
TEST_P(CTeWOuro, TextoEAlertasIguaisAoOuroEReescritaIgual) {
  const Caso& caso = GetParam();
  TCTe c;
  caso.preencher(c);
  TCTeW w(c);
  w.GerarXml();
  const std::string xml = w.Gerador().ArquivoFormatoXML;
  const std::string alertas = Alertas(w.Gerador());
  const std::string base = std::string(QV_CTE_TEST_DATA) + "/" + caso.nome;
  if (std::getenv("QV_CTE_ATUALIZAR")) {
    Gravar(base + ".xml", xml);
    Gravar(base + ".alerts", alertas);
  }
  EXPECT_EQ(xml, Ler(base + ".xml"));
  EXPECT_EQ(alertas, Ler(base + ".alerts"));

  // Read back and written again, the text is the same.
  TCTe lido;
  TCTeR r(lido);
  r.Arquivo = xml;
  r.LerXml();
  TCTeW w2(lido);
  w2.GerarXml();
  EXPECT_EQ(w2.Gerador().ArquivoFormatoXML, xml);
}

INSTANTIATE_TEST_SUITE_P(Casos, CTeWOuro, ::testing::ValuesIn(Casos()), NomeDoCaso());

}  // namespace
}  // namespace cte
