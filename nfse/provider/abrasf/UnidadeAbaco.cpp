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

void PadroesAbaco(TZIRoNFSeXProvider& p) {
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
    .Unidade = {.Provedor = "TZIRoNFSeProviderAbaco",
                .Cliente = "TZIRoNFSeXWebserviceAbaco",
                .Escritor = "TNFSeW_Abaco",
                .Leitor = "TNFSeR_Abaco",
                .Padroes = [](TZIRoNFSeXProvider& p, TEstadoUnidade&) { PadroesAbaco(p); },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbaco; },
                .Filtro = kFiltroAbaco},
    .AjustarEscritor = EscritorAbaco,
};

const TDescricaoUnidadeV1 kAbaco101{
    .Unidade = {.Provedor = "TZIRoNFSeProviderAbaco101",
                .Cliente = "TZIRoNFSeXWebserviceAbaco",
                .Escritor = "TNFSeW_Abaco",
                .Leitor = "TNFSeR_Abaco",
                .Padroes =
                    [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
                      PadroesAbaco(p);
                      p.AplicarNameSpaceMensagens({});
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbaco; },
                .Filtro = kFiltroAbaco},
    .AjustarEscritor = EscritorAbaco,
};

void RegistrarAbaco() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kAbaco.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorAbaco>(&o, kAbaco);
  });
  TZIRoNFSeXProviderManager::RegistrarFabrica(kAbaco101.Unidade.Provedor,
                                              [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
                                                return TZIRoNFSeXProvider::Criar<TProvedorAbaco>(&o, kAbaco101);
                                              });
}

}  // namespace nfse::provider::unidades
