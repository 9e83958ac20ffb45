#pragma once
// TNFSeR: the classic engine's reader of one RPS or one returned NFS-e. It tells the two apart by text
// markers, finds the municipal provider through "Cidades.ini" when the caller names none, sets the
// provider's layout and version family and hands the text to that layout's reader, all on the engine's
// tag reader TLeitor. One reader per document: nothing is reset between readings, and the note it fills
// (owned by the caller) is never cleared.

#include "engines/core/Leitor.h"
#include "nfse/classic/NFSe.h"
#include "nfse/classic/pnfsConversao.h"

#include <string>
#include <string_view>

namespace nfse::classic {

struct ProvedorTracos;

struct TLeitorOpcoes {
  std::string PathArquivoMunicipios;
  std::string PathArquivoTabServicos;
};

class TNFSeR {
 public:
  explicit TNFSeR(TNFSe& AOwner) : NFSe(AOwner) {}

  TLeitor Leitor;
  TNFSe& NFSe;
  TLeitorOpcoes Opcoes;
  std::string VersaoXML;
  // proNenhum asks the reader to find the provider from the municipality the document names.
  TnfseProvedor Provedor = proNenhum;
  TnfseProvedor ProvedorConf = proNenhum;
  bool TabServicosExt = false;
  // The folder of "Cidades.ini".
  std::string PathIniCidades;
  TVersaoNFSe VersaoNFSe = ve100;
  TLayOutXML LayoutXML = loNone;
  TnfseSimNao Producao = snSim;

  // True when a layout reader read the document in Leitor.Arquivo. Raises dfe::EArquivo when
  // "Cidades.ini" is needed and missing, and the reading's conversion errors (a malformed date) as they come.
  bool LerXml();
  bool LerRPS();
  bool LerNFSe();
  // The provider "Cidades.ini" names for the municipality; proNenhum for a section or name it lacks.
  TnfseProvedor ProvedorDoMunicipio(std::string_view CodigoMunicipio);
  // Reads and normalises the service-list item of the current group.
  void LerItemListaServico();

  bool LerRPS_ABRASF_V1();
  bool LerNFSe_ABRASF_V1();
  bool LerRPS_ABRASF_V2();
  bool LerNFSe_ABRASF_V2();
  bool LerNFSe_Giap();
  bool LerRPS_Governa();
  bool LerNFSe_Governa();
  bool LerNFSe_CONAM();
  bool LerNFSe_SigIss();
  bool LerNFSe_IPM();
  bool LerRPS_AssessorPublico();
  bool LerRPS_SMARAPD();
  bool LerNFSe_SMARAPD();
  bool LerRPS_Equiplano();
  bool LerNFSe_Equiplano();
  bool LerRPS_SP();
  bool LerNFSe_SP();
  bool LerRPS_ISSDSF();
  bool LerNFSe_ISSDSF();
  // Siat's documents are ISSDSF's: the same reading, with the note's totals worked out otherwise.
  bool LerRPS_Siat();
  bool LerNFSe_Siat();
  bool LerRPS_EL();
  bool LerNFSe_EL();
  // Infisc returns notes only; the version read follows the reader's version.
  bool LerNFSe_Infisc();
  bool LerNFSe_Infisc_V10();
  bool LerNFSe_Infisc_V11();
  bool LerRPS_Agili();
  bool LerNFSe_Agili();
  // No provider is given this layout: the reader is reached only by a caller that sets it.
  bool LerNFSe_Elotech();

  // The level at which the NFS-e path found the note's group.
  int Nivel() const { return FNivel; }

 private:
  const ProvedorTracos& Regras() const;
  TnfseProvedor ProvedorPorGrupo(std::string_view grupo, bool soDigitos);
  TnfseProvedor ProvedorPorCabecalho();
  void LerCabecalhoNFSe();
  void LerCancelamentoESubstituicao();
  void LerServicoNFSe_ABRASF_V2(int S);
  // The address elements of the current group: the street alone, "EnderecoDescricao" before it, or the
  // street alone with "CodigoMunicipioIBGE" as the last source of the municipality (the v2 RPS taker).
  enum class FormaEndereco { SoEndereco, ComDescricao, ComCodigoIBGE };
  void LerEndereco(TEndereco& e, FormaEndereco forma);
  // The taker's postal code, and rules A, D and C on its address.
  void LerEnderecoDoTomador();
  void LerContato(TContato& c);
  void LerValoresV1(TValores& v, bool rps, bool aliquotaX100);
  // "Cpf" when it holds a number, else "Cnpj", as written.
  std::string CpfOuCnpj();

  // The current group's fields; numbers that are no numbers read as 0.
  bool Extrai(int nivel, std::string_view tag, int item = 1);
  std::string Str(std::string_view tag);
  Currency Moeda(std::string_view tag);
  Currency Moeda3(std::string_view tag);
  Currency Moeda4(std::string_view tag);
  double Real3(std::string_view tag);
  int Inteiro(std::string_view tag);
  TDateTime Data(std::string_view tag);
  TDateTime DataHora(std::string_view tag);
  // An amount in the system's number format; raises dfe::EConversao for a missing or malformed one.
  Currency MoedaDoSistema(std::string_view tag);
  // A date written "DD/MM/YYYY".
  TDateTime DataVcto(std::string_view tag);

  // What the ISSDSF family's two readers share: the operation and taxation letters (the RPS's first pass
  // on the nature of the operation, or the note's), the federal withholdings and rates, the items summed
  // into the service value, and the note's elements read from the whole answer.
  void LerCodigosISSDSF(bool rps);
  void LerFederaisISSDSF();
  void LerItensISSDSF();
  void LerNotaISSDSF();
  // The groups EL's RPS and structured note share, and one address with its contact at level 3.
  void LerGruposEL();
  void LerEnderecoEContatoEL(TEndereco& e, TContato& c);
  // An Infisc address of the current group, named from its code; the country only in version 1.1.
  void LerEnderecoInfisc(TEndereco& e, bool comPais);
  // What Agili's two readers share: a group at one level or, failing that, another; the service list with
  // the last item's CNAE and law code kept (the RPS's codes normalised); the RPS's identification; the
  // declaration's service codes; an address with its municipality completed; the taker's CPF or CNPJ.
  bool ExtraiAgili(int nivel, int senao, std::string_view tag);
  void LerServicosAgili(bool rps, std::string& cnae, std::string& item, Currency& soma);
  bool LerIdentificacaoRpsAgili();
  void LerServicoDaListaAgili(const std::string& cnae, const std::string& item);
  void LerEnderecoAgili(TEndereco& e, std::string_view tagMunicipio);
  std::string CpfOuCnpjAgili();
  // The area code's text and the number's, run together.
  std::string TelefoneJunto(std::string_view ddd, std::string_view numero);

  int FNivel = 0;
};

}  // namespace nfse::classic
