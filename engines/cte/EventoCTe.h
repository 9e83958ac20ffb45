#pragma once
// TEventoCTe: the CT-e event batch and its request writer (eventoCTe). A batch may hold many
// events but a request carries only the first: the event call sends each event in a batch of
// its own, so every event gets its own answer.

#include "engines/cte/ConversaoCTe.h"
#include "engines/cte/CTeException.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/OwningList.h"
#include "platform/data/Currency.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dfe {
class TGerador;
class TSignature;
}  // namespace dfe

namespace cte {

using namespace pcteConversaoCTe;
using qv::data::Currency;

class EventoCTeException : public ECTeException {
 public:
  using ECTeException::ECTeException;
};

struct TInfCorrecaoCollectionItem {
  std::string grupoAlterado, campoAlterado, valorAlterado;
  int nroItemAlterado = 0;  // 0: the group does not repeat
};
using TInfCorrecaoCollection = dfe::OwningList<TInfCorrecaoCollectionItem>;

struct TInfEspecieCollectionItem {
  TEspecie tpEspecie = teNumerario;
  Currency vEspecie;
};
using TInfEspecieCollection = dfe::OwningList<TInfEspecieCollectionItem>;

struct TInfRemDest {
  std::string CNPJCPF, IE, UF, xNome;
};

struct TInfGTVCollectionItem {
  std::string nDoc, id, serie, subserie;
  dfe::TDateTime dEmi = 0;
  int nDV = 0;
  Currency qCarga;
  TInfEspecieCollection infEspecie;
  TInfRemDest rem, dest;
  std::string placa, UF, RNTRC;
};
using TInfGTVCollection = dfe::OwningList<TInfGTVCollectionItem>;

struct TInfEntregaCollectionItem {
  std::string chNFe;
};
using TInfEntregaCollection = dfe::OwningList<TInfEntregaCollectionItem>;

class TDetEvento {
 public:
  std::string descEvento;
  std::string nProt, xJust, xOBS;
  Currency vICMS, vICMSST, vTPrest, vCarga;
  TpcteTomador toma = tmRemetente;
  std::string UF, CNPJCPF, IE;
  dfeConversao::TpcteModal modal = dfeConversao::mdRodoviario;
  std::string UFIni, UFFim;
  TpcteTipoCTe tpCTe = tcNormal;
  dfe::TDateTime dhEmi = 0;
  std::string xRegistro, nDoc;
  TInfCorrecaoCollection infCorrecao;
  dfe::TDateTime dhEntrega = 0;
  std::string xNome;
  double latitude = 0, longitude = 0;
  std::string hashEntrega;
  dfe::TDateTime dhHashEntrega = 0;
  TInfGTVCollection infGTV;
  TInfEntregaCollection infEntrega;
  std::string nProtCE;
  dfe::TDateTime dhTentativaEntrega = 0;
  int nTentativa = 0;
  TtpMotivo tpMotivo = tmNaoEncontrado;
  std::string xJustMotivo, hashTentativaEntrega;
  dfe::TDateTime dhHashTentativaEntrega = 0;
  std::string nProtIE;

  // Any assignment, the empty one included, stores the fixed legal text of the correction letter.
  void SetxCondUso(const std::string&);
  const std::string& xCondUso() const { return FxCondUso; }

 private:
  std::string FxCondUso;
};

class TInfEvento {
 public:
  std::string Id;
  std::string CNPJ, chCTe;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  dfe::TDateTime dhEvento = 0;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // 0 reads as the state code of the key.
  int cOrgao() const;
  void SetcOrgao(int v) { FcOrgao = v; }
  std::string DescEvento() const;
  std::string TipoEvento() const;
  static std::string DescricaoTipoEvento(dfeConversao::TpcnTpEvento tpEvento);

 private:
  int FcOrgao = 0;
};

struct TRetInfEvento {
  std::string Id;
  dfeConversao::TpcnTipoAmbiente tpAmb = dfeConversao::taHomologacao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo, chCTe;
  dfeConversao::TpcnTpEvento tpEvento = dfeConversao::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  dfe::TDateTime dhRegEvento = 0;
  std::string nProt, XML, NomeArquivo;
};

class TInfEventoCollectionItem {
 public:
  TInfEventoCollectionItem();
  TInfEventoCollectionItem(const TInfEventoCollectionItem&) = delete;
  TInfEventoCollectionItem& operator=(const TInfEventoCollectionItem&) = delete;
  ~TInfEventoCollectionItem();

  TInfEvento InfEvento;
  TRetInfEvento RetInfEvento;
  dfe::TSignature& signature() { return *FSignature; }

 private:
  std::unique_ptr<dfe::TSignature> FSignature;
};
using TInfEventoCollection = dfe::OwningList<TInfEventoCollectionItem>;

// The batch's own writer options: only ValidarInscricoes is read, by the GTV group.
struct TEventoCTeOpcoes {
  bool AjustarTagNro = true;
  bool NormatizarMunicipios = false;
  dfeConversao::TpcnTagAssinatura GerarTagAssinatura = dfeConversao::taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
};

class TEventoCTe {
 public:
  TEventoCTe();
  TEventoCTe(const TEventoCTe&) = delete;
  TEventoCTe& operator=(const TEventoCTe&) = delete;
  ~TEventoCTe();

  dfe::TGerador& Gerador() { return *FGerador; }
  TEventoCTeOpcoes Opcoes;
  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "4.00";
  std::string XML;
  TVersaoCTe VersaoDF = ve200;

  // Writes the event at `indice` (the first by default) into Gerador() even with alerts (the
  // alert list is only ever added to); true when there is none. Sets that event's Id. Raises on
  // an empty batch.
  bool GerarXML(int indice = 0);
  // Appends one event read from a procEventoCTe, an eventoCTe or an answer, even when nothing
  // was found (the answer is false then). LerXML raises dfe::EArquivo when the file cannot be read.
  bool LerXML(const std::string& CaminhoArquivo);
  bool LerXMLFromString(const std::string& AXML);
  // Replaces the batch's events by those of an INI text, or of the INI file it names: [EVENTO]
  // idLote, one [EVENTOnnn] per event up to the first without chCTe (or with "FIM"), and each
  // type's detail from its section and the numbered sections of its lists. Raises for a text
  // that is no INI and names no file.
  bool LerFromIni(const std::string& AIniString);
  // Raises EventoCTeException for the types that have no batch file.
  std::string ObterNomeArquivo(dfeConversao::TpcnTpEvento tpEvento) const;

 private:
  std::unique_ptr<dfe::TGerador> FGerador;
};

}  // namespace cte
