/*
 * Describes the service order to the NFS-e code as a source of notes and hands back the type that
 * its registration yields.
 */
#include "sales/OrigemNFSeOrdemServico.h"

#include <memory>

#include "sales/OrdemServico.h"

namespace qv::vendas {

qv::servicos::TipoOrigemNFSe OrigemNFSeOrdemServico() {
  static const qv::servicos::DescricaoOrigemNFSe d{
      .nome = "Ordem de serviço",
      .marcaNaNota = "NFSEVIAORDEMSERVICO",
      .classe = "TOrdemServico",
      .campoNota = "CODNFSEGERADA",
      .recusa = "Ordem de serviço já possui NFS-e!",
      .espera = "Atualizando ordem de serviço, aguarde...",
      .esperaLibera = "Atualizando ordem serviço, aguarde...",
      .janela = "TForm_Cadastro_OrdemServico",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TOrdemServico>()); },
  };
  // A local static is initialised once, even when first calls run at the same time, so later calls
  // return the same type without registering again.
  static const auto tipo = qv::servicos::RegistraOrigemNFSe(d);
  return tipo;
}

}  // namespace qv::vendas
