#pragma once
// The readers of the municipality's replies in the classic engine: the returned notes with their
// messages (TRetornoNFSe), the batch-send receipt (TretEnvLote) and the batch status (TretSitLote).
// Each reads the reply group the web service cut out of the SOAP answer; none of them raises: a reading
// that meets a malformed date or number stops there, keeps what it read and answers false.

#include <memory>
#include <string>
#include <vector>

#include "engines/core/Leitor.h"
#include "nfse/classic/NFSe.h"
#include "nfse/classic/pnfsConversao.h"

namespace nfse::classic {

// One message of a reply, in reply order.
struct TMsgRetornoNFSe {
  std::string Codigo, Mensagem, Correcao;
  TMsgRetornoIdentificacaoRps IdentificacaoRps;
  TChaveNFeRPS ChaveNFeRPS;
};
using TMsgRetornoLista = std::vector<TMsgRetornoNFSe>;

// One returned note: its model filled from the note document and the reply's batch data.
struct TLerListaNFSeItem {
  TNFSe NFSe;
};

struct TListaNFSe {
  std::vector<std::unique_ptr<TLerListaNFSeItem>> CompNFSe;
  TMsgRetornoLista MsgRetorno;
  std::string Sucesso;
  TChaveNFeRPS ChaveNFeRPS;
  TLerListaNFSeItem& NovaNota() { return *CompNFSe.emplace_back(std::make_unique<TLerListaNFSeItem>()); }
};

class TRetornoNFSe {
 public:
  TLeitor Leitor;
  TListaNFSe ListaNFSe;
  TnfseProvedor Provedor = proNenhum;
  bool TabServicosExt = false;
  std::string PathIniCidades;
  // The reply's protocol and situation as the notes phase read them.
  std::string Protocolo, Situacao;

  // Reads Leitor.Arquivo: the notes, then the messages.
  bool LerXml();

 private:
  bool LerNotas(const std::string& texto, bool& ok);
  void LerMensagens(bool& ok);
};

struct TInfRec {
  std::string NumeroLote, Protocolo, Sucesso;
  dfe::TDateTime DataRecebimento = 0;
  TMsgRetornoLista MsgRetorno;
  std::vector<TChaveNFeRPS> ListaChaveNFeRPS;
};

class TretEnvLote {
 public:
  TLeitor Leitor;
  TInfRec InfRec;
  TnfseProvedor Provedor = proNenhum;
  bool LerXml();

 private:
  bool LerXml_ABRASF();
  bool LerXml_proEquiplano();
  bool LerXml_proEL();
  bool LerXml_proInfisc();
  bool LerXml_proIPM();
  bool LerXml_proGiap();
  bool LerXml_proSP();
  bool LerXml_proISSDSF();
  bool LerXml_proNFSeBrasil();
  bool LerXml_proGoverna();
  bool LerXml_proCONAM();
  bool LerXml_proFriburgo();
  bool LerXml_proSmarapd();
  bool LerXml_proAssessorPublico();
  bool LerXml_proGeisWeb();
};

struct TInfSit {
  std::string NumeroLote, Situacao, Sucesso;
  TMsgRetornoLista MsgRetorno;
  TInformacoesLote InformacoesLote;
};

class TretSitLote {
 public:
  TLeitor Leitor;
  TInfSit InfSit;
  TnfseProvedor Provedor = proNenhum;
  bool LerXml();

 private:
  bool LerXml_ABRASF();
  bool LerXml_proEquiplano();
  bool LerXml_proEL();
  bool LerXml_proSP();
};

// A note a cancellation reply names as cancelled.
struct TNotaCancelada {
  std::string InscricaoMunicipalPrestador, NumeroNota, CodigoVerficacao;
};

struct TInfCanc {
  TPedidoCancelamento Pedido;
  dfe::TDateTime DataHora = 0;
  std::string Confirmacao, Sucesso, Protocolo, MsgCanc;
  TMsgRetornoLista MsgRetorno;
  TInformacoesLote InformacoesLote;
  std::vector<TNotaCancelada> NotasCanceladas;
};

class TretCancNFSe {
 public:
  TLeitor Leitor;
  TInfCanc InfCanc;
  TnfseProvedor Provedor = proNenhum;
  std::string VersaoXML;
  bool LerXml();

 private:
  bool LerXml_ABRASF();
  // The replies of the systems with layouts of their own; false where the reply is not theirs.
  bool LerXml_Proprio(bool& lido);
};

// The session the EL system opens: its hash and messages.
class TretAbrirSessao {
 public:
  TLeitor Leitor;
  std::string HashIdent;
  TMsgRetornoLista MsgRetorno;
  TnfseProvedor Provedor = proNenhum;
  bool LerXml();
};

// The viewing address of one note.
class TretURL {
 public:
  TLeitor Leitor;
  std::string URL;
  TnfseProvedor Provedor = proNenhum;
  bool LerXml();
};

// The reply text cleaned as every reader of this engine cleans it: the provider's prefixes, the
// "xml:lang" attributes and the known namespace declarations out.
std::string LimparRetorno(const std::string& texto, TnfseProvedor provedor);

}  // namespace nfse::classic
