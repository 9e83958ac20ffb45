/*
 * Stands in for the owner and the document that a web service call works with, so the call can run
 * without real files. Dono serves as its own document list and hands out its single Documento,
 * whose signed text is put together from the digest member. Calls that would store something are
 * recorded instead, states in status and file names in gravados, for a test to read afterwards.
 */
#pragma once
// The call's test doubles: a service table of two rows of the test kind, one signed document and the owner
// that holds it with the component, for the tests and the fuzz target of the call every kind shares.
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/dfe/tests/KindDeTeste.h"

#include <string>
#include <vector>

namespace chamada {

using namespace dfe;

// It has 44 characters, so DfeWriterFrame::Chave takes it as complete, with code 12345678 and
// check digit 0.
const std::string kChave = "35240411222333000181910010000000011123456780";
const std::string kNs = "urn:quorvane:teste/wsdl/TSTeStatusServico";

inline constexpr DfeServico kServicosTeste[] = {
    {DfeChamada::StatusServico, 1, 10, "ped-sta", "sta", {"tsteStatusServicoResult", "tsteResultMsg"}},
    {DfeChamada::Recepcao, 2, 11, "env-lot", "rec", {"tsteResultMsg"}},
};

class Documento : public IDfeDocumentoWS {
 public:
  std::string NumID() override { return kChave; }
  // The text is rebuilt at each call, so a test that changes digest sees the new value in the next
  // one.
  std::string XMLAssinado() override {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TSTe xmlns=\"urn:quorvane:teste\"><infTSTe Id=\"TSTe" + kChave +
           "\" versao=\"1.00\"><x>1</x></infTSTe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
           "<Reference><DigestValue>" + digest + "</DigestValue></Reference></SignedInfo></Signature></TSTe>";
  }
  // Until a test sets a non-empty original, the document answers as if it had been read from its
  // own signed text.
  std::string XMLOriginal() override { return original.empty() ? XMLAssinado() : original; }
  void SetXMLOriginal(const std::string& x) override { original = x; }
  bool Processada() override { return false; }
  std::string NomeArq() override { return {}; }
  std::string CalcularNomeArquivoCompleto() override { return "/tmp/nao-gravado/" + kChave + "-tste.xml"; }
  void GravarXML(const std::string& nome) override { gravados.push_back(nome); }
  void GerarXML() override {}
  std::string DigestValue() override { return digest; }

  std::string digest = "ZGlnZXN0";
  std::string original;
  std::vector<std::string> gravados;
};

class Dono : public IDfeWebServicesDono, public IDfeDocumentosWS {
 public:
  TMotorDFe& Componente() override { return comp; }
  void SetStatusServico(int s) override { status.push_back(s); }
  IDfeDocumentosWS& Documentos() override { return *this; }
  std::size_t Count() override { return 1; }
  // The index is ignored, in keeping with a Count of 1.
  IDfeDocumentoWS& Item(std::size_t) override { return doc; }

  TMotorDFe comp;
  Documento doc;
  std::vector<int> status;
};

}  // namespace chamada
