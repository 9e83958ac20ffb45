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
#include "fiscal/cte/modelo/PartesXml.h"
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
