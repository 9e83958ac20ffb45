#pragma once
// TNFSeG: builds the data message of a request of the classic engine: the fragment a service puts
// between its group tags and then into the provider's envelope. One builder serves one request; a
// provider without such a request gets an empty message.

#include <cstdint>
#include <functional>
#include <string>

#include "engines/core/Gerador.h"
#include "nfse/classic/pnfsConversao.h"
#include "platform/data/Currency.h"

namespace nfse::classic {

class TNFSeG {
 public:
  dfe::TGerador Gerador;

  // Settings copied in by the service.
  TnfseProvedor Provedor = proNenhum;
  TVersaoNFSe VersaoNFSe = ve100;
  std::string Prefixo3, Prefixo4, Identificador, NameSpaceDad, VersaoDados, VersaoXML;
  std::int32_t CodMunicipio = 0;
  std::string IM, RazaoSocial, UserWeb, SenhaWeb, FraseSecreta, ChaveAcessoPrefeitura, IdCanc;
  std::string Key, Auth, RequestId;
  std::int32_t Resposta = 0;

  // Request values.
  std::string NumeroLote;
  std::int32_t QtdeNotas = 0;
  std::string Notas;
  std::string NumeroRps, SerieRps;
  bool Transacao = false;
  dfe::TDateTime DataInicial = 0, DataFinal = 0, DataOptanteSimples = 0;
  qv::data::Currency ValorTotalServicos, ValorTotalDeducoes, ValorNota, AliquotaSN, ValorIss, ValorIssRetido,
      ValorTotalTributos;
  std::int32_t QtdTributos = 0;
  TnfseExigibilidadeISS ExigibilidadeISS = exiExigivel;
  TnfseSimNao OptanteSimples = snNao;
  std::string Protocolo;
  std::string TipoRps, NumeroNFSe, SerieNFSe, CodigoCanc, MotivoCanc, CodVerificacaoRPS, AssinaturaCan;
  std::int32_t CodMunicipioTOM = 0;
  std::int32_t Pagina = 0;
  std::string CNPJTomador, IMTomador, NomeInter, CNPJInter, IMInter, HashIdent, CodigoTribMun;

  const std::string& CNPJ() const { return FCNPJ; }
  void SetCNPJ(std::string_view v);
  const std::string& CNPJPrefeitura() const { return FCNPJPrefeitura; }
  void SetCNPJPrefeitura(std::string_view v);
  const std::string& IdLote() const { return FIdLote; }

  // The batch-send message.
  std::string Gera_DadosMsgEnviarLote();
  // The batch message of the synchronous send; empty for the systems that have none.
  std::string Gera_DadosMsgEnviarSincrono();
  // The message of the generation of one note.
  std::string Gera_DadosMsgGerarNFSe();
  // The batch-status and batch queries by protocol.
  std::string Gera_DadosMsgConsSitLote();
  std::string Gera_DadosMsgConsLote();
  // The query of the note issued from one RPS.
  std::string Gera_DadosMsgConsNFSeRPS();
  // The cancellation of one note, inside the provider's request wrapper.
  std::string Gera_DadosMsgCancelarNFSe();
  // The query of notes by number, period, taker or intermediary.
  std::string Gera_DadosMsgConsNFSe();
  // The substitution carries the cancellation of the old note.
  std::string Gera_DadosMsgSubstituirNFSe() { return Gera_DadosMsgCancelarNFSe(); }
  // The session around a batch, which only the EL system has.
  std::string Gera_DadosMsgAbrirSessao();
  // The viewing address of one note.
  std::string Gera_DadosMsgConsURLNFSe();
  std::string Gera_DadosMsgFecharSessao();

 private:
  void PrepararAtributos();
  void Gera_CpfCnpj(const std::string& Documento, bool Agrupado, bool SoCnpj);
  void Gera_ChavesAdm();
  void ListaRps();
  void CredenciaisSigep();
  // The batch messages of the systems with a layout of their own.
  void LoteDSF();
  void LoteEquiplano();
  void LoteAgili();
  void LoteEL();
  void LoteInfisc();
  void LoteNFSeBrasil();
  void LoteCONAM();
  void LoteGoverna();
  void LoteSP();
  void CabecalhoSP(bool soRemetente);
  void LoteAssessorPublico();
  // The query and cancellation documents of the systems with layouts of their own: writes the provider's
  // document of that service and answers true, or false for a provider of the ABRASF family.
  enum class TServicoProprio { ConsSitLote, ConsLote, ConsNFSeRPS, ConsNFSe, Cancelamento };
  bool MensagemPropria(TServicoProprio servico);
  void AbreCabecalhoDSF();
  void LoteDeNotasDSF(int tamanhoTransacao);
  void PrestadorEquiplano();
  void AbreCabecalhoSP();
  // The SP family's detail of one RPS or note: its key group (`chave`), the provider's registration and the
  // fields `campos` writes, then what `depois` writes after the key.
  void DetalheSP(const char* chave, const std::function<void()>& campos, const std::function<void()>& depois = {});
  // GeisWeb's request: the caller's document, then the group with the provider's document and the fields.
  void GrupoGeisWeb(const char* grupo, const std::function<void()>& campos);
  void EnvelopeAssessorPublico(const char* operacao, const std::string& interno);
  std::string IdentificacaoAssessorPublico(const std::string& sequencia) const;
  void LoginCONAM();
  void ProtocoloCONAM(const char* grupo);
  void IdentificacaoPrestadorAgili(const char* idInscricao);
  void CamposWebFisco();
  // The issuer's identification and the protocol of the queries by protocol.
  void PrestadorEProtocolo(bool completo);
  std::string IdEntidadeEquiplano() const;

  std::string FCNPJ, FCNPJPrefeitura, FIdLote;
  std::string aVersao, aIdentificador, aIdentificadorCanc, aNameSpace;
};

}  // namespace nfse::classic
