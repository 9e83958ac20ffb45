#pragma once
// TDriverNFSe: the fiscal actions the NFS-e window runs on a saved note, whichever engine serves the
// logged company's municipality. CriaDriverNFSe chooses the engine once, from that municipality, and
// the window only calls the driver it gets: no action asks which engine it talks to. A driver is made
// for one action and its engine set up at the first call that needs it, so asking what the driver
// offers costs nothing. Kept apart from the engines' headers so the window needs none of them.

#include <cstdint>
#include <memory>
#include <string_view>

namespace qv::servicos {

class TNFSe;

class TDriverNFSe {
 public:
  virtual ~TDriverNFSe() = default;

  // "Envio Simplificado": the note sent (a substituting note as its engine sends one) and what the
  // municipality answered written back into it.
  virtual void Enviar(TNFSe& nota) = 0;
  // "Consultar ": the note asked for at the municipality.
  virtual void Consultar(TNFSe& nota) = 0;
  // The municipality's cancellation (the driver asks the reason); true when it accepted it.
  virtual bool Cancelar(TNFSe& nota) = 0;
  // Whether the municipality's engine substitutes notes: "Incluir" under "Substituição" starts a
  // substituting note only then, and warns kSubstituicaoIndisponivel otherwise.
  virtual bool Substitui() const = 0;
  // The note this substituting record names replaced by the record's RPS, with the reason the user
  // gives; raises kSubstituicaoIndisponivel where the engine has no substitution.
  virtual void Substituir(TNFSe& nota) = 0;
  // Whether "Salvar PDF" takes an authorised note only.
  virtual bool ExportaSoAutorizada() const = 0;

  // "Imprimir NFSe" of the stored note of this key.
  virtual void Imprimir(std::int64_t codigo) = 0;
  // "Salvar PDF" of the stored note of this key, in a folder the user picks; nothing when none is.
  virtual void ExportarPDF(std::int64_t codigo) = 0;
  // "Enviar Email" of an authorised note, its XML and PDF attached.
  virtual void EnviaEmail(const TNFSe& nota) = 0;

  static constexpr std::string_view kSubstituicaoIndisponivel = "Função não disponível para o município";
};

// The driver of the logged company, over the engine its municipality is served by.
std::unique_ptr<TDriverNFSe> CriaDriverNFSe();

}  // namespace qv::servicos
