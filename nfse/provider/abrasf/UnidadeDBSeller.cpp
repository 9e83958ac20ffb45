// DBSeller on the version 1 layout, and Contass, the same system under other names: no identifiers, the
// batch signed, only the message sent, in CDATA inside "xml" under the "e" operation elements, with an
// empty SOAPAction and a namespace that is the service's own index for the environment. The system reports
// some failures in an element of its own, ErroWebServiceResposta.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"

#include <array>
#include <string>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesDBSeller{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps", "", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaDBSeller{.Forma = TFormaCorpo::XmlEmCData,
                                 .TagRetorno = "return",
                                 .Operacoes = kOperacoesDBSeller,
                                 .Prefixo = "e",
                                 .NameSpace = {"/webservice/index/producao", "/webservice/index/homologacao"},
                                 .NameSpaceNoEndereco = true};

constexpr std::array kFiltroDBSeller{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                     TPassoFiltro::RemoverPrefixosDesnecessarios};

void PadroesDBSeller(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().Identificador.clear();
  p.GetConfigAssinar().LoteRps = true;
  p.GetConfigAssinar().IncluirURI = false;
}

const TFormaEnvio& FormaDBSeller(const TEstadoUnidade&) { return kFormaDBSeller; }

void EscritorDBSeller(TNFSeW_ABRASFv1& w) { w.NrOcorrRegimeEspecialTributacao = -1; }

// The layout's message list where the answer has one; else the system's own error element, one error when
// it holds a text; else nothing.
template <class Base>
class TComErroWebService : public Base {
 public:
  using Base::Base;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override {
    if (!Raiz) return;
    if (abrasf::Filho(Raiz, AListTag.c_str())) return Base::ColetarMensagens(Raiz, Response, AListTag, AMessageTag);
    dfe::TXmlNode* erro = abrasf::Filho(Raiz, "ErroWebServiceResposta");
    const std::string mensagem = abrasf::TextoDe(erro, "MensagemErro");
    if (mensagem.empty()) return;
    auto& item = Response.Erros.New();
    item.Codigo = abrasf::TextoDe(erro, "CodigoErro");
    item.Descricao = mensagem;
  }
};
using TProvedorDBSeller = TComErroWebService<TProvedorDeclarativoAbrasfV1>;

template <const TDescricaoUnidadeV1& Unidade>
void Registrar() {
  TNFSeXProviderManager::RegistrarFabrica(Unidade.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDBSeller>(&o, Unidade);
  });
}

}  // namespace

const TDescricaoUnidadeV1 kDBSeller{
    .Unidade = {.Provedor = "TNFSeProviderDBSeller",
                .Cliente = "TNFSeXWebserviceDBSeller",
                .Escritor = "TNFSeW_DBSeller",
                .Leitor = "TNFSeR_DBSeller",
                .Padroes = PadroesDBSeller,
                .Forma = FormaDBSeller,
                .Filtro = kFiltroDBSeller},
    .AjustarEscritor = EscritorDBSeller,
};

const TDescricaoUnidadeV1 kContass{
    .Unidade = {.Provedor = "TNFSeProviderContass",
                .Cliente = "TNFSeXWebserviceContass",
                .Escritor = "TNFSeW_Contass",
                .Leitor = "TNFSeR_Contass",
                .Padroes = PadroesDBSeller,
                .Forma = FormaDBSeller,
                .Filtro = kFiltroDBSeller},
    .AjustarEscritor = EscritorDBSeller,
};

void RegistrarDBSeller() {
  Registrar<kDBSeller>();
  Registrar<kContass>();
}

}  // namespace nfse::provider::unidades

// DBSeller, version 2.04: the ABRASF v2 messages in the ABRASF v1 schema namespace, without identifiers
// and the batch's version attribute, the batch signed and the provider named in it; only the message goes,
// escaped inside "xml" under the "e" operation elements ("&" too, so that a text's ampersand reaches the
// service as written and the message it reads stays well formed), with an empty SOAPAction and the envelope's "e"
// namespace the municipality registry's for the environment. The taker goes as TomadorServico without a
// country code, every value of the service always written; the services-rendered query nests its
// provider and filters in a ConsultarNfseEnvio of its own.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 10> kOperacoesDBSeller204{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaDBSeller204{.Forma = TFormaCorpo::MensagemEscapada,
                                    .TagRetorno = "return",
                                    .Operacoes = kOperacoesDBSeller204,
                                    .Prefixo = "e",
                                    .DoCadastro = true,
                                    .ElementoDados = "xml"};

class TProvedorDBSeller204 : public TComErroWebService<TProvedorDeclarativoAbrasfV2> {
 public:
  using TComErroWebService<TProvedorDeclarativoAbrasfV2>::TComErroWebService;

 protected:
  void EmbrulharPedidoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                  const TNFSeParamsResponse& p) override {
    const std::string raiz = p.Prefixo + "ConsultarNfseServicoPrestadoEnvio";
    Response.ArquivoEnvio = "<" + raiz + p.NameSpace + "><ConsultarNfseEnvio><" + p.Prefixo + "Prestador>" +
                            MontarIdentificacaoEmitente(p.Prefixo2) + "</" + p.Prefixo + "Prestador>" + p.Xml +
                            "</ConsultarNfseEnvio></" + raiz + ">";
  }
};

}  // namespace

const TDescricaoUnidade kDBSeller204{
    .Provedor = "TNFSeProviderDBSeller204", .Cliente = "TNFSeXWebserviceDBSeller204",
    .Escritor = "TNFSeW_DBSeller204", .Leitor = "TNFSeR_DBSeller204",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& g = p.GetConfigGeral();
          g.Identificador.clear();
          g.ConsultaPorFaixaPreencherNumNfseFinal = true;
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = ws.VersaoAtrib = "2.04";
          ws.AtribVerLote.clear();
          p.AplicarNameSpaceMensagens(NameSpaceAbrasfV1());
          p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
          p.GetConfigAssinar().LoteRps = true;
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaDBSeller204; },
    .Filtro = kFiltroDBSeller,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.TagTomador = "TomadorServico";
          w.NrOcorrCodigoPaisTomador = w.NrOcorrCodigoPaisServico = -1;
          w.NrOcorrValorDeducoes = w.NrOcorrValorIss = w.NrOcorrAliquota = w.NrOcorrDescIncond = w.NrOcorrDescCond =
              w.NrOcorrOutrasRet = w.NrOcorrValTotTrib = w.NrOcorrValorPis = w.NrOcorrValorCofins =
                  w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
        },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TProvedorDBSeller204>(&o, d);
    }};

}  // namespace nfse::provider::unidades
