#pragma once
// The checks a CT-e or CT-e OS file must pass before a record takes it as its authorised XML: a
// record marked authorised by a file must hold the document the authority authorised for it.

#include <initializer_list>
#include <string>

namespace cte {
class Conhecimento;
class TMotorCTe;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::cte {

// The document a record stands for, as its access key names it.
struct DocumentoDoRegistro {
  std::string cnpjEmitente;  // digits only
  int modelo = 0;
  int serie = 0;
  int numero = 0;
};

// Why a loaded document cannot be taken for the record, naming what does not match (several
// reasons one per line); empty when it can: a signature that verifies, the protocol of the
// authority for that same key with status 100 or 150, a key of the record's issuer, model, series
// and number, and a processed file its layout's schema (procCTe_v4.00.xsd, of the protocol's
// version, in the component's schema folder) accepts; a schema the folder lacks is named, not passed.
// `aceitos`: the protocol statuses that may stand for the record (authorised unless said).
std::string RecusaCapturado(::cte::Conhecimento& documento, const DocumentoDoRegistro& registro,
                            std::initializer_list<int> aceitos = {100, 150});
// The same checks against a CT-e or CT-e OS record of the logged company (its issuer's CNPJ and the
// record's model, series and number); raises when the company cannot be read.
std::string RecusaParaRegistro(const qv::core::TClasseBase& registro, ::cte::Conhecimento& documento,
                               std::initializer_list<int> aceitos);

// CapturaXML once the user chose `arquivo`, for a CT-e or CT-e OS record (TCte, TCTeOS) of the
// logged company: the file goes into the component's emptied list; a refused file raises
// "O arquivo não pode ser capturado para este documento." with the reasons and leaves the record
// as it was; a file taken sets STATUS "A" and XML to the loaded document's and updates the record.
void CapturaArquivo(qv::core::TClasseBase& registro, ::cte::TMotorCTe& componente, const std::string& arquivo);

}  // namespace qv::cte
