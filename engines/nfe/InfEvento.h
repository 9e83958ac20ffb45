#pragma once
// The model of one NF-e event and of the authority's result for it.

#include <string>
#include <string_view>

#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeTipos.h"

namespace nfe {

// One fiscal event of an NF-e or NFC-e (the infEvento group) and the authority's result for
// it. One detail serves every event type: each type uses its own subset of the fields.

struct TDestinatario {
  std::string UF;
  std::string CNPJCPF;
  std::string idEstrangeiro;
  std::string IE;
};

struct TitemPedidoCollectionItem {
  int numItem = 0;
  Currency qtdeItem;
};
using TitemPedidoCollection = dfe::OwningList<TitemPedidoCollectionItem>;

// One item of the note an IBS/CBS event names (the gCredPres, gConsumo, gPerecimento, gImobilizacao
// or gItemNaoFornecido group): each event type writes its own fields of it.
struct TItemEventoIbsCbs {
  int nItem = 0;
  // The presumed credit's appropriation (211110): the item's base and each sphere's credit; an empty
  // code leaves the sphere's group out.
  Currency vBC;
  struct CreditoPresumido {
    std::string cCredPres;
    double pCredPres = 0;
    Currency vCredPres;
  };
  CreditoPresumido credIBS, credCBS;
  // The tax of the quantity the event concerns, and that quantity in the unit named.
  Currency vIBS, vCBS;
  double quantidade = 0;
  std::string unidade;
  // The supplier's loss in transport (112130): the credit of its purchases it reverses.
  Currency vIBSEstorno, vCBSEstorno;
  // The personal use (211120): the note issued for the supply and its item.
  std::string chaveReferenciada;
  int nItemReferenciado = 0;
};
using TItensEventoIbsCbs = dfe::OwningList<TItemEventoIbsCbs>;

// True for the events of the IBS and the CBS an issuer or a recipient registers at the SVRS.
bool EventoIbsCbs(TpcnTpEvento t);

// The fixed conditions of use of the correction letter.
extern const char* const kCondicaoUsoCCe;

class TDetEvento {
 public:
  std::string versao;
  std::string descEvento;
  std::string xCorrecao;
  std::string nProt;
  std::string xJust;
  int cOrgaoAutor = 0;
  TpcnTipoAutor tpAutor = TpcnTipoAutor::taEmpresaEmitente;
  std::string verAplic;
  dfe::TDateTime dhEmi = 0;
  TpcnTipoNFe tpNF = TpcnTipoNFe::tnEntrada;
  std::string IE;
  TDestinatario dest;
  Currency vNF;
  Currency vICMS;
  Currency vST;
  TitemPedidoCollection itemPedido;
  std::string idPedidoCancelado;
  std::string chNFeRef;
  dfe::TDateTime dhEntrega = 0;
  std::string nDoc;
  std::string xNome;
  double latGPS = 0;
  double longGPS = 0;
  std::string hashComprovante;
  dfe::TDateTime dhHashComprovante = 0;
  std::string nProtEvento;
  TautXMLCollection autXML;
  TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
  dfe::TDateTime dhTentativaEntrega = 0;
  int nTentativa = 0;
  TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
  std::string xJustMotivo;
  std::string hashTentativaEntrega;
  dfe::TDateTime dhHashTentativaEntrega = 0;
  std::string UF;
  // The IBS/CBS events: the full payment's indicator (112110, always 1), the acceptance of a credit
  // note's debit (211128: 1 accepted, 0 not) and the items.
  int indQuitacao = 1;
  int indAceitacao = 1;
  TItensEventoIbsCbs itensIbsCbs;

  const std::string& xCondUso() const { return FxCondUso; }
  // An empty text stores the correction letter's fixed conditions of use instead.
  void SetxCondUso(std::string_view valor);

 private:
  std::string FxCondUso;
};

class TInfEvento {
 public:
  std::string id;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string CNPJ;
  std::string chNFe;
  dfe::TDateTime dhEvento = 0;
  TpcnTpEvento tpEvento = TpcnTpEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The stored value, or, when it is 0, the state code at the start of the key (0 when those
  // characters are no number).
  int cOrgao() const;
  void SetcOrgao(int valor) { FcOrgao = valor; }

  std::string DescEvento() const;
  // The six-digit code of tpEvento; empty when the type has none.
  std::string TipoEvento() const;
  // Upper-case description for printouts; "Não Definido" for the types without one.
  static std::string DescricaoTipoEvento(TpcnTpEvento tipo);

 private:
  int FcOrgao = 0;
};

struct TRetchNFePendCollectionItem {
  std::string ChavePend;
};
using TRetchNFePendCollection = dfe::OwningList<TRetchNFePendCollectionItem>;

struct TRetInfEvento {
  std::string Id;
  std::string NomeArquivo;
  TpcnTipoAmbiente tpAmb = TpcnTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chNFe;
  TpcnTpEvento tpEvento = TpcnTpEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  int cOrgaoAutor = 0;
  dfe::TDateTime dhRegEvento = 0;
  std::string nProt;
  TRetchNFePendCollection chNFePend;
  std::string XML;
};

}  // namespace nfe
