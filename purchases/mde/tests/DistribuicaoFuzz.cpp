// Fuzz target of the distribution answer as the manifest reads it: the answer unpacked document by
// document and each one turned into the page rows of its key. The first byte says how the rest is
// taken: as a whole answer, or as one document packed into an answer under a kind the service sends,
// so that mutations reach the document readers behind the Base64 and gzip wrapping. Refusals are the
// reader's right; a crash, a hang or a leak is not.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "purchases/mde/MDeUtils.h"

namespace {

std::string GZip(const std::string& texto) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
  zs.avail_in = static_cast<uInt>(texto.size());
  std::string saida(deflateBound(&zs, static_cast<uLong>(texto.size())) + 32, '\0');
  zs.next_out = reinterpret_cast<Bytef*>(saida.data());
  zs.avail_out = static_cast<uInt>(saida.size());
  deflate(&zs, Z_FINISH);
  saida.resize(zs.total_out);
  deflateEnd(&zs);
  return saida;
}

void LeResposta(const std::string& resposta) {
  dfe::TRetDistDFeInt ret("NFe");
  ret.TamanhoMaximoDescompactado = 1 << 20;
  ret.Leitor.Arquivo = resposta;
  try {
    ret.LerXml();
  } catch (const std::exception&) {
  }
  // The documents read before a failure are still paged, as the service's caller does.
  qv::compras::PaginaManifesto pagina;
  for (const auto& d : ret.docZip) {
    try {
      qv::compras::PreenchePagina(*d, pagina, d->NSU);
    } catch (const std::exception&) {
    }
  }
  for (const auto& l : pagina.linhas) (void)qv::compras::SituacaoManifestoApos(qv::compras::kNaoManifestada, l.SITUMANIFESTO);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  // The first byte picks how the rest is read: as the whole answer, or as one document of the kind the
  // byte names, in Base64 of a gzip stream inside an answer as the authority sends it.
  if (tamanho == 0) return 0;
  const std::string texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  static constexpr const char* kSchemas[] = {"resNFe_v1.01.xsd", "procNFe_v4.00.xsd", "resEvento_v1.01.xsd",
                                             "procEventoNFe_v1.00.xsd"};
  const std::size_t k = dados[0] % (std::size(kSchemas) + 1);
  if (k == std::size(kSchemas)) {
    LeResposta(texto);
    return 0;
  }
  const std::string pacote = DFeSSLUtil::EncodeBase64(GZip(texto));
  LeResposta("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
             "<verAplic>1.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
             "<dhResp>2026-12-10T10:00:00-03:00</dhResp><ultNSU>000000000000002</ultNSU><maxNSU>000000000000009"
             "</maxNSU><loteDistDFeInt><docZip NSU=\"000000000000002\" schema=\"" +
             std::string(kSchemas[k]) + "\">" + pacote + "</docZip></loteDistDFeInt></retDistDFeInt>");
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
