#pragma once
// TGerador: the field-validating XML (and TXT) writer of the fiscal documents.

#include "engines/core/DFeConversao.h"
#include "engines/core/DFeException.h"
#include "engines/core/DFeVariant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

class TGeradorOpcoes {
 public:
  bool SomenteValidar = false;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;
  bool SuprimirDecimais = false;
  bool TagVaziaNoFormatoResumido = true;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  char DecimalChar = '.';
  std::string QuebraLinha;
  int NivelIdentacao = 0;
};

// The field-validating XML writer of the fiscal documents. Writers never raise for bad content:
// every violated rule becomes one line of ListaDeAlertas and the XML is written all the same.
// It can also fill a pipe-separated TXT rendering from a layout of record templates.
class TGerador {
 public:
  std::string ArquivoFormatoXML;
  std::string ArquivoFormatoTXT;
  std::vector<std::string> LayoutArquivoTXT;
  std::vector<std::string> ListaDeAlertas;
  std::string TagNivel;
  std::string IDNivel;
  TGeradorOpcoes Opcoes;
  // Namespace prefix with its colon ("ns2:"), put before every group and field tag.
  std::string Prefixo;
  // Pipe-separated lists of tag beginnings ("|NFe xmlns|infNFe versao|").
  std::string IgnorarTagNivel;
  std::string IgnorarTagIdentacao;

  // Opens a group ("emit", "infNFe versao=\"4.00\" Id=\"...\"") or closes it ("/emit").
  void wGrupo(std::string_view TAG, std::string_view ID = {}, bool Identar = true);

  // ocorrencias: 0 optional, 1 required, negative: the field is skipped entirely.
  void wCampo(dfeConversao::TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, std::int16_t min,
              std::int16_t max, std::int16_t ocorrencias, const dfe::Variant& valor, std::string_view Descricao = {},
              bool ParseTextoXML = true, std::string_view Atributo = {});

  void wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF, bool obrigatorio = true,
                     bool PreencheZeros = true);
  void wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio);
  void wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio);

  void wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta);
  void wTexto(std::string_view Texto);

  void gtNivel(std::string_view ID);
  void gtCampo(std::string_view Tag, std::string_view ConteudoProcessado);
  void gtAjustarRegistros(std::string_view ID);

  // Writes the XML or TXT output followed by CR LF; raises dfe::EArquivo on a file error.
  bool SalvarArquivo(const std::string& CaminhoArquivo,
                     dfeConversao::TpcnFormatoGravacao FormatoGravacao = dfeConversao::fgXML);

 private:
  // The first letters of the items of a "|a|b|" list, kept with the list they were read from: most
  // groups begin with none of them, and are settled without the list being looked at.
  struct IniciosDaLista {
    std::string lista;
    std::uint64_t bits[4] = {};
  };
  bool CasaLista(IniciosDaLista& inicios, const std::string& lista, std::string_view texto);
  IniciosDaLista FIniciosNivel, FIniciosIdentacao;

  void Escrever(std::string_view linha);
  // One line given in pieces, written as their concatenation would be.
  void Escrever(std::initializer_list<std::string_view> partes);
  // "<tag atributo>conteudo</tag>" on its line.
  void EscreverElemento(std::string_view tag, std::string_view atributo, std::string_view conteudo);
};

}  // namespace dfe

// The names the document engines and the program use.
using dfe::TGeradorOpcoes;
using dfe::TGerador;
