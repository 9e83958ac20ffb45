// Sudoeste: the escaped ABRASF v2 pair as Nfsecabecmsg and Nfsedadosmsg in def operation elements, no
// SOAPAction, each answer under the operation's own "…Return" element behind a "@@RETORNO" marker. Its
// messages come as Erro elements in two naming schemes, every one an error; rates go as fractions in two
// decimals, the RPS identified, the cancellation with its reason.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kServicoSudoeste = "http://nfse.sudoeste.com.br/webservice";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesSudoeste{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta", "RecepcionarLoteRpsReturn"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta",
     "RecepcionarLoteRpsSincronoReturn"},
    {GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta", "GerarNfseReturn"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta", "ConsultarLoteRpsReturn"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta",
     "ConsultarNfsePorFaixaReturn"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsReturn"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta",
     "ConsultarNfseServicoPrestadoReturn"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta",
     "ConsultarNfseServicoTomadoReturn"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta", "CancelarNfseReturn"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta", "SubstituirNfseReturn"},
}};

const TFormaEnvio& FormaSudoeste(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "",
                                 .Operacoes = kOperacoesSudoeste, .Prefixo = "def",
                                 .NameSpace = {kServicoSudoeste, kServicoSudoeste},
                                 .CabecalhoDoPar = "Nfsecabecmsg", .DadosDoPar = "Nfsedadosmsg"};
  return forma;
}

// The marker goes before anything else is read; the blanks around it with it.
std::string SemMarcadorSudoeste(std::string Xml) {
  qv::text::TrocaTodos(Xml, "@@RETORNO", "");
  return std::string(qv::text::Apara(Xml));
}

constexpr std::array kFiltroSudoeste{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                     TPassoFiltro::RemoverEspacosEntreTags,
                                     TPassoFiltro::RemoverPrefixosDesnecessarios};

void PadroesSudoeste(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.CancPreencherMotivo = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  Versao(p, "2.02");
  p.GetConfigWebServices().AtribVerLote = "versao";
}

void EscritorSudoeste(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.DivAliq100 = true;
  w.GerarIDRps = true;
}

// One message from an Erro element (or the list itself), in either of the system's namings.
void MensagemSudoeste(dfe::TXmlNode* m, TNFSeWebserviceResponse& Response) {
  const auto texto = [m](const char* nome, const char* outro) {
    std::string t = abrasf::TextoDe(m, nome);
    return t.empty() ? abrasf::TextoDe(m, outro) : t;
  };
  const std::string codigo = texto("Codigo", "ErroID"), mensagem = texto("Mensagem", "ErroMensagem"),
                    correcao = texto("Correcao", "ErroSolucao");
  if (codigo.empty() && mensagem.empty() && correcao.empty()) return;
  auto& item = Response.Erros.New();
  item.Codigo = codigo;
  item.Descricao = mensagem;
  item.Correcao = correcao;
}

class TNFSeProviderSudoeste202 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  // Every message is an error: the list (the answer's root where it has none), each Erro in it, or the
  // list itself read as one.
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string&) override {
    if (!Raiz) return;
    dfe::TXmlNode* lista = abrasf::Filho(Raiz, AListTag.c_str());
    if (!lista) lista = Raiz;
    const auto erros = lista->Childrens().FindAllAnyNs("Erro");
    if (erros.empty()) MensagemSudoeste(lista, Response);
    for (auto* e : erros) MensagemSudoeste(e, Response);
  }
};

}  // namespace

const TDescricaoUnidade kSudoeste202{
    .Provedor = "TNFSeProviderSudoeste202", .Cliente = "TNFSeXWebserviceSudoeste202",
    .Escritor = "TNFSeW_Sudoeste202", .Leitor = "TNFSeR_Sudoeste202", .Padroes = PadroesSudoeste,
    .Forma = FormaSudoeste, .Filtro = kFiltroSudoeste, .AjustarEscritor = EscritorSudoeste,
    .FiltroProprio = SemMarcadorSudoeste,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderSudoeste202>(&o, d);
    }};

}  // namespace nfse::provider::unidades
