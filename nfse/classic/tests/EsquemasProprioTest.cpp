// The layouts this engine shares with the provider engine, as this engine writes them (the reviewed RPS of
// each layout's own suite, which that suite holds equal to the writer's output), checked against the
// provider engine's written schema of the same system (the same files, read where they lie) by ValidarLote
// and by xmllint. A layout the schema refuses stands with what the schema finds wrong in it.

#include "nfse/classic/tests/EscritaDeTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace classic_esquemas_proprio_test {

using namespace classic_escrita_municipal_test;

namespace {

struct Layout {
  const char* golden;
  const char* esquema;
  // Empty when the document is valid; else a text of the schema's refusal.
  const char* falha = "";
  // The document as the schema takes it: the namespaces its envelope declares.
  std::function<std::string(std::string)> documento = [](std::string x) { return x; };
};

// The contract's namespaces under the prefixes the document uses.
std::string ComContratos(std::string x, const std::string& prefixo) {
  const std::string dc = "http://schemas.datacontract.org/2004/07/Eissnfe.";
  const std::string abre = "<" + prefixo + ":NotaFiscal";
  if (const auto i = x.find(abre); i != std::string::npos)
    x.insert(i + abre.size(), " xmlns:" + prefixo + "=\"" + dc + "Negocio.WebServices.Mensagem\" xmlns:" + prefixo +
                                  "1=\"" + dc + "Dominio.DataTransferObject.Prestador\" xmlns:" + prefixo + "2=\"" +
                                  dc + "Dominio.DataTransferObject.Contribuinte\"");
  return x;
}

// The envelope's declarations of the prefixes the members' xsi:type attributes use.
std::string ComTiposXsi(std::string x) {
  return x.insert(x.find('>'), " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
}

}  // namespace

TEST(EsquemasProprio, ClassicLayoutsAgainstTheProviderEnginesSchemas) {
  const Layout layouts[] = {
      {"ipm-rps.xml", "IPM/nfse.xsd"},
      {"infisc-1.00-nota.xml", "Infisc/infisc-nfse-v100.xsd"},
      {"infisc-1.1-nota.xml", "Infisc/infisc-nfse-v101.xsd"},
      // In its batch the RPS takes the batch's namespace.
      {"el-rps.xml", "EL/el-nfse.xsd", "",
       [](std::string x) { return NoEspaco(x, "http://www.el.com.br/nfse/xsd/el-nfse.xsd"); }},
      {"smarapd-rps.xml", "SmarAPD/WSEntradaNfd.xsd"},
      {"agili-1.00-rps.xml", "Agili/nfse_v_1.00.xsd"},
      {"assessorpublico-rps.xml", "AssessorPublico/assessorpublico-nota.xsd"},
      {"conam-rps.xml", "Conam/Reg20Item.xsd"},
      {"egoverne-nota.xml", "eGoverneISS/NotaFiscal.xsd", "",
       [](std::string x) { return ComContratos(x, "rgm"); }},
      // The RPS standing alone: its root in the system's namespace, its content unqualified as in the batch.
      {"equiplano-rps.xml", "Equiplano/1.00/esRecepcionarLoteRpsEnvio_v01.xsd", "",
       [](std::string x) { return RaizNoEspaco(x, "http://www.equiplano.com.br/esnfs"); }},
      {"geisweb-rps.xml", "GeisWeb/1.00/envio_lote_rps.xsd"},
      {"giap-rps.xml", "Giap/nfe.xsd"},
      {"governa-rps.xml", "Governa/tcLoteRps.xsd"},
      // The namespace is the installation's setting here, the system's own there.
      {"lencois-nota.xml", "ISSLencois/1.00/NotaFiscal-Geracao.xsd", "",
       [](std::string x) { return NoEspaco(x, "NotaFiscal-Geracao.xsd"); }},
      // As Equiplano's: the RPS's root in the system's namespace, its content unqualified as in the request.
      {"sp-rps.xml", "ISSSaoPaulo/1.00/PedidoEnvioRPS_v01.xsd", "",
       [](std::string x) { return RaizNoEspaco(x, "http://www.prefeitura.sp.gov.br/nfe"); }},
      // The note in the namespace the service's envelope gives it, in both municipalities' forms.
      {"sigiss-rps.xml", "SigISS/GerarNota-100.xsd", "", [](std::string x) { return NoEspaco(x, "urn:sigiss_ws"); }},
      {"sigiss-rps-3127701.xml", "SigISS/GerarNota-100.xsd", "",
       [](std::string x) { return NoEspaco(x, "urn:sigiss_ws"); }},
      // The xsi and xsd prefixes of the members' types are declared by the envelope.
      {"webfisco-rps.xml", "WebFisco/EnvNfe.xsd", "",
       [](std::string x) { return ComTiposXsi(x); }},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.golden);
    const auto golden = qv::text::LeArquivo(std::string(NFSE_ARQINI) + "/../golden/" + l.golden);
    ASSERT_TRUE(golden.has_value());
    const std::string xml = l.documento(*golden);
    const std::string esquema = std::string(NFSE_ESQUEMAS_PROPRIO) + "/" + l.esquema;
    const auto validar = AceitoPeloValidarLote(xml, esquema);
    if (*l.falha == '\0') {
      EXPECT_TRUE(validar);
      if (TemXmllint()) EXPECT_TRUE(AceitoPeloXmllint(xml, esquema)) << xml;
    } else {
      EXPECT_FALSE(validar);
      EXPECT_NE(std::string(validar.message()).find(l.falha), std::string::npos) << validar.message();
      if (TemXmllint()) EXPECT_FALSE(AceitoPeloXmllint(xml, esquema));
    }
  }
}

}  // namespace classic_esquemas_proprio_test
