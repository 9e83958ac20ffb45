// FISSLex: each operation is "WS_" + its name + ".Execute" and nests the message one level deeper, in an
// element with a lower-case name; the batch and the cancellation go escaped there, the queries as markup
// with the ABRASF request element taken off; the answers come in lower-case elements that stand for the
// ABRASF answers. No header is sent; the batch is signed.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kOperacoesFISSLex{{
    {.Servico = TServicoWS::Recepcionar, .Elemento = "nfse:WS_RecepcionarLoteRps.Execute",
     .Acao = "AWS_RECEPCIONARLOTERPS.Execute", .Resposta = "EnviarLoteRpsResposta",
     .Intermediaria = "Enviarloterpsresposta", .Dados = "fiss:Enviarloterpsenvio"},
    {.Servico = TServicoWS::ConsultarLote, .Elemento = "nfse:WS_ConsultaLoteRps.Execute",
     .Acao = "AWS_CONSULTALOTERPS.Execute", .Resposta = {}, .Dados = "fiss:Consultarloterpsenvio",
     .DadosComoMarcacao = true, .SemTags = true},
    {.Servico = TServicoWS::ConsultarSituacao, .Elemento = "nfse:WS_ConsultarSituacaoLoteRps.Execute",
     .Acao = "AWS_CONSULTARSITUACAOLOTERPS.Execute", .Resposta = "Consultarsituacaoloterpsresposta",
     .Dados = "fiss:Consultarsituacaoloterpsenvio", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::ConsultarNFSePorRps, .Elemento = "nfse:WS_ConsultaNfsePorRps.Execute",
     .Acao = "AWS_CONSULTANFSEPORRPS.Execute", .Resposta = {}, .Dados = "fiss:Consultarnfserpsenvio",
     .DadosComoMarcacao = true, .SemTags = true},
    {.Servico = TServicoWS::ConsultarNFSe, .Elemento = "nfse:WS_ConsultaNfse.Execute", .Acao = "AWS_CONSULTANFSE.Execute",
     .Resposta = {}, .Dados = "fiss:Consultarnfseenvio", .DadosComoMarcacao = true, .SemTags = true},
    {.Servico = TServicoWS::Cancelar, .Elemento = "nfse:WS_CancelarNfse.Execute", .Acao = "AWS_CANCELARNFSE.Execute",
     .Resposta = "CancelarNfseResposta", .Intermediaria = "Cancelarnfseresposta", .Dados = "fiss:Cancelarnfseenvio"},
}};

const TFormaEnvio kFormaFISSLex{.Forma = TFormaCorpo::MensagemEscapada,
                                .TagRetorno = {},
                                .Operacoes = kOperacoesFISSLex,
                                .Prefixo = "fiss",
                                .NameSpace = {"FISS-LEX", "FISS-LEX"},
                                .BaseAcao = {"FISS-LEXaction/", "FISS-LEXaction/"},
                                .SoResposta = true};

constexpr std::array kFiltroFISSLex{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags};

// The queries go with their ABRASF request element taken off: only its content, found by the opening tag
// as the layout writes it (no prefix, the default namespace alone); nothing when it is not there.
void SoOConteudoDaConsulta(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const char* raiz = Metodo == tmConsultarSituacao     ? "ConsultarSituacaoLoteRpsEnvio"
                     : Metodo == tmConsultarLote       ? "ConsultarLoteRpsEnvio"
                     : Metodo == tmConsultarNFSePorRps ? "ConsultarNfseRpsEnvio"
                     : Metodo == tmConsultarNFSe       ? "ConsultarNfseEnvio"
                                                       : nullptr;
  if (!raiz) return;
  const std::string abre = std::string("<") + raiz + " xmlns=\"" + NameSpaceAbrasfV1() + "\">";
  const std::string fecha = std::string("</") + raiz + ">";
  const std::string& x = Response.ArquivoEnvio;
  const auto i = x.find(abre);
  const auto f = i == std::string::npos ? std::string::npos : x.find(fecha, i + abre.size());
  Response.ArquivoEnvio = f == std::string::npos ? std::string() : x.substr(i + abre.size(), f - i - abre.size());
}

// The answers of the queries come as the operation's response element, the ABRASF answer one element
// deeper under a lower-case name: each query is read from that element, and the answer as received is
// what stays in the response.
class TProvedorFISSLex : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override {
    UmNivelAbaixo(Response, "Consultarloterpsresposta",
                  [&] { TProvedorDeclarativoAbrasfV1::LerRespostaConsultaLoteRps(Response); });
  }
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    UmNivelAbaixo(Response, "Consultarnfserpsresposta",
                  [&] { TProvedorDeclarativoAbrasfV1::LerRespostaConsultaNFSeporRps(Response); });
  }
  void LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override {
    UmNivelAbaixo(Response, "Consultarnfseresposta",
                  [&] { TProvedorDeclarativoAbrasfV1::LerRespostaConsultaNFSe(Response); });
  }

 private:
  // The layout's reader over the named element of the answer (its messages among them, so that a refusal
  // keeps the service's code); without it, over the answer as it came, whose missing list the reader reports.
  template <class F>
  static void UmNivelAbaixo(TNFSeWebserviceResponse& Response, const char* Elemento, F&& Ler) {
    const std::string recebido = Response.ArquivoRetorno;
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(recebido);
      if (dfe::TXmlNode* n = abrasf::Filho(doc.Root(), Elemento)) Response.ArquivoRetorno = n->OuterXml();
    } catch (const std::exception&) {
      // Not XML: the reader reports it.
    }
    Ler();
    Response.ArquivoRetorno = recebido;
  }
};

}  // namespace

const TDescricaoUnidadeV1 kFISSLex{
    .Unidade = {.Provedor = "TNFSeProviderFISSLex",
                .Cliente = "TNFSeXWebserviceFISSLex",
                .Escritor = "TNFSeW_FISSLex",
                .Leitor = "TNFSeR_FISSLex",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador = "id";
                      p.GetConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
                      p.GetConfigAssinar().LoteRps = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaFISSLex; },
                .Filtro = kFiltroFISSLex,
                .AposValidar = SoOConteudoDaConsulta},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.NrOcorrOutrasInformacoes = 0; },
};

void RegistrarFISSLex() {
  TNFSeXProviderManager::RegistrarFabrica(kFISSLex.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorFISSLex>(&o, kFISSLex);
  });
}

}  // namespace nfse::provider::unidades
