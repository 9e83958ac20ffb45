// SSInformatica: the ABRASF v2 pair under "…Request" wrappers with a WS-Security UsernameToken on every
// call whose password is the issuer's CNPJ in Base64, with a fresh nonce, the creation time and an
// identifier digested from the three.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/WsSecurity.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/data/Base64.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;
using XmlBase::TTipoCampo;

// The issued note comes one level deeper, inside the data element.
const auto kOperacoesSSInformatica = [] {
  auto t = OperacoesParEscapado();
  for (auto& op : t)
    if (op.Servico == GerarNFSe) op.Intermediaria = "nfseDadosMsg";
  return t;
}();

const TFormaEnvio kFormaSSInformatica{TFormaCorpo::ParEscapado, "outputXML", kOperacoesSSInformatica};

constexpr std::array kFiltroSSInformatica{TPassoFiltro::DecodificarEntidades,
                                          TPassoFiltro::RemoverPrefixosDesnecessarios};

// A nonce the service cannot foresee: drawn from the cryptographic generator, not from one seeded by the
// clock, in the range and form the service expects (the decimal text in Base64).
std::string Nonce() {
  std::uint32_t v = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
    throw dfe::EDFeException("Não foi possível gerar o nonce do cabeçalho de segurança.");
  return qv::data::base64::Encode(std::to_string(v % 99999999u));
}

std::string CabecalhoSeguranca(TMotorNFSeX& c) {
  auto& conf = c.Configuracoes();
  const auto& e = conf.Geral().Emitente;
  const std::string nonce = Nonce();
  const std::string criado = dfeAuxiliar::DataHoraComFuso(dfe::Agora(), conf.WebServices().UF(),
                                                          conf.WebServices().TimeZoneConf);
  const std::string senha = qv::data::base64::Encode(e.CNPJ);
  const std::string juntos = nonce + criado + senha;
  std::array<unsigned char, SHA_DIGEST_LENGTH> digesto{};
  SHA1(reinterpret_cast<const unsigned char*>(juntos.data()), juntos.size(), digesto.data());
  const std::string id =
      qv::data::base64::Encode(std::string_view(reinterpret_cast<const char*>(digesto.data()), digesto.size()));
  return std::string(kAberturaWsSecurity) +
         "<wsse:UsernameToken wsu:Id=\"UsernameToken-" + id + "\"><wsse:Username>" + dfeAuxiliar::EscaparXML(e.WSUser) +
         "</wsse:Username>" + std::string(kSenhaTextoWsSecurity) +
         senha +
         "</wsse:Password><wsse:Nonce EncodingType=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-soap-message-security-1.0#Base64Binary\">" + nonce + "</wsse:Nonce><wsu:Created>" + criado +
         "</wsu:Created></wsse:UsernameToken></wsse:Security>";
}

}  // namespace

const TDescricaoUnidade kSSInformatica203{
    .Provedor = "TNFSeProviderSSInformatica203",
    .Cliente = "TNFSeXWebserviceSSInformatica203",
    .Escritor = "TNFSeW_SSInformatica203",
    .Leitor = "TNFSeR_SSInformatica203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().Autenticacao().RequerLogin = true;
          p.GetConfigAssinar().Rps = true;
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = ws.VersaoAtrib = "2.03";
          ws.AtribVerLote = "versao";
          p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSSInformatica; },
    .Filtro = kFiltroSSInformatica,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.FormatoAliq = TTipoCampo::tcDe2; },
    .CabecalhoSoap = CabecalhoSeguranca,
};

}  // namespace nfse::provider::unidades
