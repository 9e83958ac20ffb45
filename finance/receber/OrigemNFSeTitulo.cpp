/*
 * Describes the receivable title to the NFS-e code and hands back the origin type that the
 * registration returned.
 */
#include "finance/receber/OrigemNFSeTitulo.h"

#include <memory>

#include "finance/receber/TituloReceber.h"

namespace qv::finance {

qv::servicos::TipoOrigemNFSe OrigemNFSeTituloReceber() {
  static const qv::servicos::DescricaoOrigemNFSe d{
      .nome = "Título a receber",
      .marcaNaNota = "NFSEVIATITULORECEBER",
      .classe = "TTituloReceber",
      .campoNota = "CODNFSEGERADA",
      .recusa = "Título a receber já possui NFS-e!",
      .espera = "Atualizando título a receber, aguarde...",
      .esperaLibera = "Atualizando Título a receber, aguarde...",
      .janela = "TForm_cadastro_TituloReceber",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TTituloReceber>()); },
  };
  // Function statics run once: the first call registers, later calls return the stored type. The
  // description is static too, so it outlives the registration call.
  static const auto tipo = qv::servicos::RegistraOrigemNFSe(d);
  return tipo;
}

}  // namespace qv::finance
