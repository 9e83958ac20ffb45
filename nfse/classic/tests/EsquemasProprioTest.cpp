// The layouts this engine shares with the provider engine, as this engine writes them (the reviewed RPS of
// each layout's own suite, which that suite holds equal to the writer's output), checked against the
// provider engine's shipped schema of the same system (the same files, read where they lie) by ValidarLote
// and by xmllint; every one must be valid. A provider this engine writes in another provider's layout (CTA
// in DSF's) is judged by the schemas of that layout at the version this engine writes it, found on disk:
// its own folder when it holds that version, else the folder of the layout's other provider that does
// (CTA's own folder describes the provider engine's CTA 2.00, another document). Then the account per
// provider with a shipped schema, each folder found on disk and read as a provider by this engine's own
// names: the files judged here, and whether the send tests configure the provider (their stand-in judges
// every request they send by the same schemas, standins/tests/PedidosNoEsquema.h). A provider this engine
// writes in a layout of its own that neither judges is a failure.

#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/ProvedorTracos.h"
#include "nfse/classic/pnfsConversao.h"
#include "platform/text/Numero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace classic_esquemas_proprio_test {

using namespace classic_escrita_municipal_test;

namespace {

struct Layout {
  const char* golden;
  const char* esquema;
  // The document as the schema takes it: the namespaces its envelope declares.
  std::function<std::string(std::string)> documento = [](std::string x) { return x; };
  // Set where the schema's folder is the one of this provider's layout at its version, `esquema` then naming
  // the file in it.
  TnfseProvedor provedor = proNenhum;
};

// The files judged here, per provider folder: written, valid.
struct Contagem {
  int escritos = 0, validos = 0;
};

// The envelope's declarations of the prefixes the members' xsi:type attributes use.
std::string ComTiposXsi(std::string x) {
  return x.insert(x.find('>'), " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"");
}

// The RPS in the smallest batch DSF's schema declares: a header of one RPS and the batch around it, in the
// message namespace, the RPS unqualified as the service takes it.
std::string EmLoteDSF(const std::string& rps) {
  return "<ns1:ReqEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho><CodCidade>6291"
         "</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><RazaoSocialRemetente>Oficina Campineira"
         " Ltda</RazaoSocialRemetente><transacao>false</transacao><dtInicio>2024-06-03</dtInicio><dtFim>2024-06-03"
         "</dtFim><QtdRPS>1</QtdRPS><ValorTotalServicos>1000.25</ValorTotalServicos><ValorTotalDeducoes>250.00"
         "</ValorTotalDeducoes><Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"lote1\">" +
         rps + "</Lote></ns1:ReqEnvioLoteRPS>";
}

TnfseProvedor ProvedorDaPasta(const std::string& pasta) {
  bool ok = false;
  const TnfseProvedor p = nfse::classic::pnfsConversao::StrToProvedor(ok, pasta);
  return ok ? p : proNenhum;
}

// The folder, among those on disk, of the shipped schemas of the provider's layout at the version this
// engine writes it: the provider's own when it holds that version, else another provider's of the same
// layout that does; empty when none.
std::string PastaDoLayout(TnfseProvedor p, const std::vector<std::string>& pastas) {
  namespace pc = nfse::classic::pnfsConversao;
  const std::string versao = qv::text::NumeroFixo(pc::VersaoNFSeToNumero(pc::ProvedorToVersaoNFSe(p)), 2);
  const auto tem = [&](const std::string& pasta) {
    return std::filesystem::is_directory(std::string(NFSE_ESQUEMAS_PROPRIO) + "/" + pasta + "/" + versao);
  };
  for (const std::string& pasta : pastas)
    if (ProvedorDaPasta(pasta) == p && tem(pasta)) return pasta + "/" + versao;
  for (const std::string& pasta : pastas) {
    const TnfseProvedor q = ProvedorDaPasta(pasta);
    if (q != proNenhum && q != p && Tracos(q).layout == Tracos(p).layout && tem(pasta)) return pasta + "/" + versao;
  }
  return {};
}

}  // namespace

TEST(EsquemasProprio, ClassicLayoutsAgainstTheProviderEnginesSchemas) {
  const Layout layouts[] = {
      {"ipm-rps.xml", "IPM/nfse.xsd"},
      {"infisc-1.00-nota.xml", "Infisc/infisc-nfse-v100.xsd"},
      {"infisc-1.1-nota.xml", "Infisc/infisc-nfse-v101.xsd"},
      // In its batch the RPS takes the batch's namespace.
      {"el-rps.xml", "EL/el-nfse.xsd",
       [](std::string x) { return NoEspaco(x, "http://www.el.com.br/nfse/xsd/el-nfse.xsd"); }},
      {"smarapd-rps.xml", "SmarAPD/WSEntradaNfd.xsd"},
      {"agili-1.00-rps.xml", "Agili/nfse_v_1.00.xsd"},
      {"assessorpublico-rps.xml", "AssessorPublico/assessorpublico-nota.xsd"},
      {"conam-rps.xml", "Conam/Reg20Item.xsd"},
      // The note declares the contract's namespaces itself.
      {"egoverne-nota.xml", "eGoverneISS/NotaFiscal.xsd"},
      // The RPS standing alone: its root in the system's namespace, its content unqualified as in the batch.
      {"equiplano-rps.xml", "Equiplano/1.00/esRecepcionarLoteRpsEnvio_v01.xsd",
       [](std::string x) { return RaizNoEspaco(x, "http://www.equiplano.com.br/esnfs"); }},
      {"geisweb-rps.xml", "GeisWeb/1.00/envio_lote_rps.xsd"},
      {"giap-rps.xml", "Giap/nfe.xsd"},
      {"governa-rps.xml", "Governa/tcLoteRps.xsd"},
      // The namespace is the installation's setting here, the system's own there.
      {"lencois-nota.xml", "ISSLencois/1.00/NotaFiscal-Geracao.xsd",
       [](std::string x) { return NoEspaco(x, "NotaFiscal-Geracao.xsd"); }},
      // As Equiplano's: the RPS's root in the system's namespace, its content unqualified as in the request.
      {"sp-rps.xml", "ISSSaoPaulo/1.00/PedidoEnvioRPS_v01.xsd",
       [](std::string x) { return RaizNoEspaco(x, "http://www.prefeitura.sp.gov.br/nfe"); }},
      // The note in the namespace the service's envelope gives it, in both municipalities' forms.
      {"sigiss-rps.xml", "SigISS/GerarNota-100.xsd", [](std::string x) { return NoEspaco(x, "urn:sigiss_ws"); }},
      {"sigiss-rps-3127701.xml", "SigISS/GerarNota-100.xsd",
       [](std::string x) { return NoEspaco(x, "urn:sigiss_ws"); }},
      // The xsi and xsd prefixes of the members' types are declared by the envelope.
      {"webfisco-rps.xml", "WebFisco/EnvNfe.xsd",
       [](std::string x) { return ComTiposXsi(x); }},
      // The DSF family's RPS, each in its provider's batch: DSF's and CTA's in layout ISSDSF, Siat's in its own.
      {"issdsf-rps.xml", "ReqEnvioLoteRPS.xsd", EmLoteDSF, proIssDSF},
      {"cta-rps.xml", "ReqEnvioLoteRPS.xsd", EmLoteDSF, proCTA},
      {"siat-rps.xml", "ReqEnvioLoteRPS.xsd", EmLoteDSF, proSiat},
  };
  std::vector<std::string> pastas;
  for (const auto& pasta : std::filesystem::directory_iterator(NFSE_ESQUEMAS_PROPRIO))
    if (pasta.is_directory()) pastas.push_back(pasta.path().filename().string());
  std::sort(pastas.begin(), pastas.end());
  std::map<std::string, Contagem> julgados;
  // Per provider folder, the folder of the schemas its files were judged by where that is another's.
  std::map<std::string, std::string> julgadosPor;
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.golden);
    const auto golden = qv::text::LeArquivo(std::string(NFSE_ARQINI) + "/../golden/" + l.golden);
    ASSERT_TRUE(golden.has_value());
    const std::string xml = l.documento(*golden);
    std::string relativo = l.esquema;
    std::string pastaDoProvedor = relativo.substr(0, relativo.find('/'));
    if (l.provedor != proNenhum) {
      const std::string pasta = PastaDoLayout(l.provedor, pastas);
      ASSERT_FALSE(pasta.empty()) << "no shipped schema of the layout this engine writes the provider in";
      relativo = pasta + "/" + relativo;
      pastaDoProvedor.clear();
      for (const std::string& p : pastas)
        if (ProvedorDaPasta(p) == l.provedor) pastaDoProvedor = p;
      if (pastaDoProvedor.empty()) pastaDoProvedor = pasta.substr(0, pasta.find('/'));
      if (pasta.rfind(pastaDoProvedor + "/", 0) != 0) {
        julgadosPor[pastaDoProvedor] = pasta;
        // Its own folder's schemas describe another document, which this file is not.
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(NFSE_ESQUEMAS_PROPRIO) + "/" +
                                                                           pastaDoProvedor))
          if (e.path().extension() == ".xsd")
            EXPECT_FALSE(AceitoPeloValidarLote(l.documento(*golden), e.path().string())) << e.path();
      }
    }
    const std::string esquema = std::string(NFSE_ESQUEMAS_PROPRIO) + "/" + relativo;
    const auto validar = AceitoPeloValidarLote(xml, esquema);
    const bool xmllint = !TemXmllint() || AceitoPeloXmllint(xml, esquema);
    EXPECT_TRUE(validar);
    EXPECT_TRUE(xmllint) << xml;
    Contagem& c = julgados[pastaDoProvedor];
    ++c.escritos;
    c.validos += static_cast<bool>(validar) && xmllint;
  }
  for (const std::string& nome : pastas) {
    bool ok = false;
    const TnfseProvedor p = nfse::classic::pnfsConversao::StrToProvedor(ok, nome);
    const TLayOutXML layout = ok ? Tracos(p).layout : loNone;
    const bool proprio = layout != loNone && layout != loABRASFv1 && layout != loABRASFv2;
    const std::string codigo = ok ? nfse::classic::pnfsConversao::ProvedorToStr(p) : std::string();
    const bool enviado = ok && std::filesystem::exists(std::string(NFSE_ENVIO) + "/" + codigo + ".ini");
    const Contagem arquivos = julgados[nome];
    const bool julgado = arquivos.escritos > 0 || enviado;
    std::cout << "[ esquemas ] " << nome << ": " << arquivos.escritos << " files written, " << arquivos.validos
              << " valid" << (enviado ? "; its requests sent and judged by the send tests" : "");
    if (const auto por = julgadosPor.find(nome); por != julgadosPor.end())
      std::cout << "; judged by " << por->second << ", its layout's at the version this engine writes";
    if (!julgado && !proprio) std::cout << "; no layout of its own in this engine by that name";
    std::cout << std::endl;
    if (proprio) {
      EXPECT_TRUE(julgado) << nome << ": this engine writes it (" << codigo
                           << ") and none of its files or requests is judged by shipped schemas";
    }
  }
}

}  // namespace classic_esquemas_proprio_test
