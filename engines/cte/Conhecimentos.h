#pragma once
// Conhecimento and TConhecimentos: the CT-e, CT-e OS and GTV-e of a component, each with its
// model, writer and reader, its text as generated, signed or loaded, and the texts of its last
// failed checks; the list loads texts that hold several documents of mixed kinds.

#include "engines/cte/CTeException.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeDocumentList.h"

#include <memory>
#include <string>

namespace dfe {
struct TDFeXmlAssinado;
}

namespace cte {

class TCTe;
class TCTeW;
class TCTeR;
class TMotorCTe;
class TConfiguracoesCTe;
class TConhecimentos;

class Conhecimento : public dfe::DfeDocument {
 public:
  explicit Conhecimento(TConhecimentos& Collection);
  ~Conhecimento() override;

  // By the model's own `ide.modelo`.
  const dfe::DfeKind& Kind() const override;
  std::string IdDocumento() const override;
  int cStat() const override;
  // A list of mixed kinds tells a document what it is before it reads it.
  void AssumirKind(const dfe::DfeKind& kind);

  TCTe& CTe() { return *FCTe; }
  const TCTe& CTe() const { return *FCTe; }
  TCTeW& CTeW() { return *FCTeW; }

  std::string GerarXML();
  // The QR code goes into infCTeSupl before signing (it needs only the key), and the document is
  // signed once: the signed bytes are never written again.
  void Assinar();
  // The modal group against its own schema first, then the whole document; raises
  // ECTeException with "Falha na validação do Modal do Conhecimento: " or "…dos dados do
  // Conhecimento: ".
  void Validar();
  bool VerificarAssinatura();
  // The file as read (a cteProc) against its layout's processed schema of its protocol's version
  // (procCTe_v4.00.xsd, procCTeOS_v4.00.xsd) in the component's schema folder; raises
  // EDFeException where the schema refuses it or the folder lacks that schema, naming the file.
  void ConfereProcessado();
  bool ValidarRegrasdeNegocios();
  bool LerXML(const std::string& AXML);
  // The document model as INI text; raises for a document whose XML never gave it a valid key.
  std::string GerarCTeIni();
  // Fills the model from INI text (or the INI file it names), lists appended to, then generates
  // the XML; raises for a text that is neither.
  bool LerArqIni(const std::string& AIniString);
  bool GravarXML(const std::string& NomeArquivo = {}, const std::string& PathArquivo = {});
  bool GravarStream(std::ostream& AStream);
  // Signs first when not signed yet.
  const std::string& XMLAssinado();
  std::string Msg() const;

 protected:
  std::string PastaPadrao() override;
  [[noreturn]] void Falhar(const std::string& mensagem) const override;

 private:
  TMotorCTe& Componente() const;
  TConfiguracoesCTe& Configuracoes() const;
  const dfe::TDFeXmlAssinado* AssinadoParaConferir() const;

  TConhecimentos& FColecao;
  std::unique_ptr<TCTe> FCTe;
  std::unique_ptr<TCTeW> FCTeW;
  std::unique_ptr<TCTeR> FCTeR;
  std::unique_ptr<dfe::TDFeXmlAssinado> FAssinado;
};

class TConhecimentos : public dfe::DfeDocumentList<TConhecimentos, Conhecimento, ECTeException> {
 public:
  explicit TConhecimentos(TMotorCTe& AOwner);
  ~TConhecimentos();

  TMotorCTe& MotorCTe() const { return FMotorCTe; }
  void GerarCTe() { GerarXML(); }
  // The INI text of the first document; one new document from INI text (or the file it names).
  std::string GerarIni();
  bool LoadFromIni(const std::string& AIniString);
  // "Nenhum CTe carregado" for an empty list.
  bool VerificarAssinatura(std::string& Erros);

 private:
  TMotorCTe& FMotorCTe;
};

}  // namespace cte
