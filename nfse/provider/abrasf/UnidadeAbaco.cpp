// Abaco, versions 1.00 and 1.01: the version 1 messages with the system's data version "V2010" (attribute
// "201001"), the batch signed with the short Id "L" and its number, each RPS's Id its number's digits and
// series; the header and the message escaped in e:Nfsecabecmsg and e:Nfsedadosmsg under the operation's
// ".Execute" element, the SOAPAction the Abaco namespace followed by "action/A", the operation in capitals
// and ".Execute", the answers under Outputxml. 1.00 writes its messages in the Abaco namespace, 1.01 in
// none (its header keeps it).
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kNameSpaceAbaco = "http://www.e-nfs.com.br";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesAbaco{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRPS.Execute", "action/ARECEPCIONARLOTERPS.Execute",
     "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps.Execute", "action/ACONSULTARLOTERPS.Execute",
     "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps.Execute",
     "action/ACONSULTARSITUACAOLOTERPS.Execute", "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps.Execute", "action/ACONSULTARNFSEPORRPS.Execute",
     "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse.Execute", "action/ACONSULTARNFSE.Execute",
     "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse.Execute", "action/ACANCELARNFSE.Execute", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaAbaco{.Forma = TFormaCorpo::ParEscapado,
                              .TagRetorno = "Outputxml",
                              .Operacoes = kOperacoesAbaco,
                              .Prefixo = "e",
                              .NameSpace = {kNameSpaceAbaco, kNameSpaceAbaco},
                              .BaseAcao = {kNameSpaceAbaco, kNameSpaceAbaco},
                              .PrefixoPar = "e:",
                              .CabecalhoDoPar = "Nfsecabecmsg",
                              .DadosDoPar = "Nfsedadosmsg"};

constexpr std::array kFiltroAbaco{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags};

void PadroesAbaco(TNFSeXProvider& p) {
  p.GetConfigGeral().Identificador = "id";
  p.AplicarNameSpaceMensagens(std::string(kNameSpaceAbaco));
  auto& a = p.GetConfigAssinar();
  a.LoteRps = true;
  a.IncluirURI = false;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = "V2010";
  ws.VersaoAtrib = "201001";
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
  p.AplicarSchemaUnico("nfse_v2010.xsd");
}

class TEscritorAbaco : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

 protected:
  void MontarIdRps() override {
    NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }
};

class TProvedorAbaco : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

  std::string GerarIdLote(const std::string& NumeroLote) override {
    const auto& id = GetConfigGeral().Identificador;
    if (id.empty()) return {};
    return " " + id + "=\"L" + qv::text::EscapaHtml(NumeroLote) + "\"";
  }

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorAbaco>(*this, aNFSe);
    Descricao().AjustarEscritor(*w);
    return w;
  }
};

void EscritorAbaco(TNFSeW_ABRASFv1& w) {
  w.FormatoItemListaServico = filsSemFormatacaoSemZeroEsquerda;
  w.DivAliq100 = true;
  w.NrOcorrCodigoPaisTomador = -1;
}

}  // namespace

const TDescricaoUnidadeV1 kAbaco{
    .Unidade = {.Provedor = "TNFSeProviderAbaco",
                .Cliente = "TNFSeXWebserviceAbaco",
                .Escritor = "TNFSeW_Abaco",
                .Leitor = "TNFSeR_Abaco",
                .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesAbaco(p); },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbaco; },
                .Filtro = kFiltroAbaco},
    .AjustarEscritor = EscritorAbaco,
};

const TDescricaoUnidadeV1 kAbaco101{
    .Unidade = {.Provedor = "TNFSeProviderAbaco101",
                .Cliente = "TNFSeXWebserviceAbaco",
                .Escritor = "TNFSeW_Abaco",
                .Leitor = "TNFSeR_Abaco",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      PadroesAbaco(p);
                      p.AplicarNameSpaceMensagens({});
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbaco; },
                .Filtro = kFiltroAbaco},
    .AjustarEscritor = EscritorAbaco,
};

void RegistrarAbaco() {
  TNFSeXProviderManager::RegistrarFabrica(kAbaco.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorAbaco>(&o, kAbaco);
  });
  TNFSeXProviderManager::RegistrarFabrica(kAbaco101.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                return TNFSeXProvider::Criar<TProvedorAbaco>(&o, kAbaco101);
                                              });
}

}  // namespace nfse::provider::unidades

// Abaco, version 2.04: the ABRASF v2 messages taken asynchronously only, the RPS and the cancellation
// signed, the provider named in the batch; header and message escaped in e:Nfsecabecmsg and e:Nfsedadosmsg
// under the operation's "A24_" ".Execute" element, the SOAPAction the Abaco namespace followed by
// "action/AA24_", the operation in capitals and ".Execute", the answers under Outputxml. The header's
// version attribute is the system's "201001"; the taker goes as TomadorServico, without a country code.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 8> kOperacoesAbaco204{{
    {Recepcionar, "nfse:A24_RecepcionarLoteRPS.Execute", "action/AA24_RECEPCIONARLOTERPS.Execute",
     "EnviarLoteRpsResposta"},
    {ConsultarLote, "nfse:A24_ConsultarLoteRps.Execute", "action/AA24_CONSULTARLOTERPS.Execute",
     "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:A24_ConsultarNfsePorFaixa.Execute", "action/AA24_CONSULTARNFSEPORFAIXA.Execute",
     "ConsultarNfsePorFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:A24_ConsultarNfsePorRps.Execute", "action/AA24_CONSULTARNFSEPORRPS.Execute",
     "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:A24_ConsultarNfseServicoPrestado.Execute",
     "action/AA24_CONSULTARNFSESERVICOPRESTADO.Execute", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:A24_ConsultarNfseServicoTomado.Execute",
     "action/AA24_CONSULTARNFSESERVICOTOMADO.Execute", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:A24_CancelarNfse.Execute", "action/AA24_CANCELARNFSE.Execute", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:A24_SubstituirNfse.Execute", "action/AA24_SUBSTITUIRNFSE.Execute",
     "SubstituirNfseResposta"},
}};

const TFormaEnvio kFormaAbaco204{.Forma = TFormaCorpo::ParEscapado,
                                 .TagRetorno = "Outputxml",
                                 .Operacoes = kOperacoesAbaco204,
                                 .Prefixo = "e",
                                 .NameSpace = {kNameSpaceAbaco, kNameSpaceAbaco},
                                 .BaseAcao = {kNameSpaceAbaco, kNameSpaceAbaco},
                                 .PrefixoPar = "e:",
                                 .CabecalhoDoPar = "Nfsecabecmsg",
                                 .DadosDoPar = "Nfsedadosmsg"};

constexpr std::array kFiltroAbaco204{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                                     TPassoFiltro::RemoverEspacosEntreTags};

}  // namespace

const TDescricaoUnidade kAbaco204{
    .Provedor = "TNFSeProviderAbaco204", .Cliente = "TNFSeXWebserviceAbaco204",
    .Escritor = "TNFSeW_Abaco204", .Leitor = "TNFSeR_Abaco204",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& g = p.GetConfigGeral();
          g.ModoEnvio = meLoteAssincrono;
          g.ConsultaPorFaixaPreencherNumNfseFinal = true;
          auto& s = g.ServicosDisponibilizados();
          s.EnviarLoteSincrono = s.EnviarUnitario = false;
          auto& a = p.GetConfigAssinar();
          a.Rps = a.CancelarNFSe = true;
          auto& ws = p.GetConfigWebServices();
          ws.VersaoDados = "2.04";
          ws.VersaoAtrib = "201001";
          p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
          p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbaco204; },
    .Filtro = kFiltroAbaco204,
    .AjustarEscritor =
        [](TNFSeW_ABRASFv2& w) {
          w.NrOcorrCodigoPaisTomador = -1;
          w.TagTomador = "TomadorServico";
        }};

}  // namespace nfse::provider::unidades
