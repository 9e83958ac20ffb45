// The component's answers its notes, its provider and its calls to the municipality ask for: its NFS-e
// settings, its status and a note's file key. They ask them and the component holds them, so these stand below
// both.
#include "nfse/provider/core/MotorNFSeX.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nfse::provider {

namespace componente_documentos_detail {

std::int64_t Inteiro64OuZero(const std::string& s) {
  const std::string_view t = qv::text::Apara(s);
  if (t.empty() || t.size() > 18 || !qv::text::TodosDigitos(t)) return 0;
  return qv::text::LeInteiro<long long>(std::string(t)).value_or(0);
}

}  // namespace componente_documentos_detail

using namespace componente_documentos_detail;

TConfiguracoesNFSe& TMotorNFSeX::Configuracoes() { return static_cast<TConfiguracoesNFSe&>(TMotorDFe::Configuracoes()); }

void TMotorNFSeX::SetStatus(TStatusMotorNFSeClassico stNewStatus) {
  if (stNewStatus == FStatus) return;
  FStatus = stNewStatus;
  if (OnStatusChange) OnStatusChange(*this);
}

std::string TMotorNFSeX::GetNumID(const TNFSe* ANFSe) {
  if (ANFSe == nullptr) throw ENFSeException("Não foi informado o objeto TNFSe para gerar a chave!");
  const bool temNumero = !ANFSe->Numero.empty();
  const std::string numero = temNumero ? ANFSe->Numero : ANFSe->IdentificacaoRps.Numero;
  const std::string serie = temNumero ? ANFSe->SeriePrestacao : ANFSe->IdentificacaoRps.Serie;
  auto& conf = Configuracoes();
  if (conf.Geral().Provedor == proPadraoNacional) {
    const std::string id = qv::text::SoDigitos(ANFSe->infNFSe.ID);
    if (!id.empty()) return id;
  }
  if (conf.Arquivos().NomeLongoNFSe)
    return NFSeXConversao::MontarIdArquivoNota(conf.WebServices().UFCodigo(),
                                                   qv::text::SoDigitos(ANFSe->Prestador.IdentificacaoPrestador.CpfCnpj),
                                                   56, ANFSe->DataEmissao, Inteiro64OuZero(numero));
  return numero + serie;
}

}  // namespace nfse::provider
