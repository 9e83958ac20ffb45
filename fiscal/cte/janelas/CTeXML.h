#pragma once
// TCTeXML: the NF-e XML files a carrier's customers send, read into what a freight document needs:
// the CT-e's NF-e line, the cargo quantities per item, the predominant product, and the sender and
// recipient as registered persons (registered on the spot, in one batch, when missing). Within one
// read every NF-e comes from the same issuer. The files are outside input: bounded in size and
// parsed with no network, no DTD and no entity substitution.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"

namespace qv::cte {

// What the CT-e window takes after each file.
struct TDadosCte {
  std::unique_ptr<qv::core::TClasseBase> Remetente;
  std::unique_ptr<qv::core::TClasseBase> Destinatario;
  std::unique_ptr<qv::core::TClasseBase> Nfe;  // a TCTeNFe
  qv::core::TListaObjetos ListQuantidadeCarga;  // TCTeQuantidadeCarga, the unit as the NF-e writes it
  std::string ProdutoPredominate;
  double QuantidadeProdutoPredominate = 0;
  std::string NumeroNFe;  // the note's number, for the wait text
  // The last file's product lines: description, commercial unit as written, commercial quantity.
  struct Produto {
    std::string descricao, unidade;
    qv::data::Currency quantidade;
  };
  std::vector<Produto> Produtos;
};

// A party of a freight document as its XML file gives it, to be found or registered.
struct ParteXml {
  std::string documento;  // CNPJ (14 digits) or CPF
  std::string nome, razao, ie, fone, xLgr, nro, xCpl, xBairro, xMun, uf, xPais;
  int cMun = 0, cep = 0, cPais = 0;
};
// The registered person of the network with the document (and, for an individual when asked, the
// state registration); CODIGO 0 when none.
std::unique_ptr<qv::core::TClasseBase> ProcuraPessoaXml(const std::string& documento, const std::string& ie,
                                                        bool comIe);
// Registers the party as a client with its main address, in one batch, and reads it back.
std::unique_ptr<qv::core::TClasseBase> CadastraPessoaXml(const ParteXml& parte);
// The XML's phone (6 to 14 digits, perhaps with the country code, a trunk 0 and a carrier) as the
// register writes phones: "(27)3333-4444", "(27)99988-7766"; a number without area code as digits.
std::string TelefoneXml(const std::string& fone);
// The text of an XML file that is outside input: refused ("Arquivo Inválido!") when larger than
// TCTeXML::kTamanhoMaximo or declaring a document type or entities.
std::string LeArquivoXml(const std::string& caminho);

class TCTeXML {
 public:
  TCTeXML();
  ~TCTeXML();
  TCTeXML(const TCTeXML&) = delete;
  TCTeXML& operator=(const TCTeXML&) = delete;

  // The files the user chose (several with pSimplesVarios 2); a cancelled choice or a missing
  // first file ends the action silently.
  std::vector<std::string> GetArquivo(int pSimplesVarios);
  // Reads one file; `pVerificaPrimeiroRemDest` 0 for the first of a selection, whose NF-e give the
  // sender and the recipient.
  void CapturaXml(const std::string& vCaminhoxmlimportado, int pVerificaPrimeiroRemDest);
  TDadosCte DadosCte;

  // Replaces the file dialog (tests); the function gets whether several files may be chosen.
  static void SetEscolheArquivos(std::function<std::vector<std::string>(bool)> f);

  static constexpr std::size_t kTamanhoMaximo = 16u << 20;
};

}  // namespace qv::cte
