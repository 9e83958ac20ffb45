// The component's answers its notes, batches and services ask for: its status, a note's file key and a
// service's address from the settings. They ask them and the component holds them, so these stand below both.
#include "nfse/classic/ComponenteNFSe.h"

#include "nfse/classic/pnfsConversao.h"
#include "platform/text/Texto.h"

#include <charconv>

namespace nfse::classic {

// Setting the current status again does nothing, so the handler hears only real changes. The new
// value is stored before the call, so a handler that reads the status sees it.
void TMotorNFSeClassico::SetStatus(TStatusMotorNFSeClassico v) {
  if (v == FStatus) return;
  FStatus = v;
  if (OnStatusChange) OnStatusChange(*this);
}

// Builds the note's file key, and raises ENFSeException for a null note. With short names the key
// is number plus series: an empty Numero, RPS number "15" and series "A" give "15A".
std::string TMotorNFSeClassico::GetNumID(const TNFSe* ANFSe) {
  if (!ANFSe) throw ENFSeException("Não foi informado o objeto TNFSe para gerar a chave!");
  const std::string numero = ANFSe->Numero.empty() ? ANFSe->IdentificacaoRps.Numero : ANFSe->Numero;
  std::string cnpj = ANFSe->PrestadorServico.IdentificacaoPrestador.Cnpj;
  if (cnpj.empty()) cnpj = ANFSe->Prestador.Cnpj;
  if (!Configuracoes().Arquivos().NomeLongoNFSe) return numero + ANFSe->IdentificacaoRps.Serie;
  // The long key needs a number, and the whole text has to be one. "120" gives 120, but "12A"
  // stops before its end and falls back to 0, as do an empty text and a number too large for 64
  // bits.
  std::int64_t n = 0;
  const auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), n);
  if (erro != std::errc() || fim != numero.data() + numero.size()) n = 0;
  return pnfsConversao::MontarIdArquivoNota(Configuracoes().WebServices().UFCodigo(), qv::text::SoDigitos(cnpj), 56,
                                            ANFSe->DataEmissao, n);
}

// Picks the service address for the current environment and leaves Versao as the caller passed it.
void TMotorNFSeClassico::LerServicoDeParams(TLayOutNFSe LayOutServico, double& Versao, std::string& URL) {
  (void)Versao;
  const TConfigURL& u = Configuracoes().Geral().ConfigURL();
  const bool hom = Configuracoes().WebServices().Ambiente == dfeConversao::taHomologacao;
  struct Par {
    const std::string TConfigURL::*hom;
    const std::string TConfigURL::*pro;
  };
  // In the order of TLayOutNFSe.
  static constexpr Par kEnderecos[] = {
      {&TConfigURL::HomRecepcaoLoteRPS, &TConfigURL::ProRecepcaoLoteRPS},
      {&TConfigURL::HomConsultaLoteRPS, &TConfigURL::ProConsultaLoteRPS},
      {&TConfigURL::HomConsultaNFSeRPS, &TConfigURL::ProConsultaNFSeRPS},
      {&TConfigURL::HomConsultaSitLoteRPS, &TConfigURL::ProConsultaSitLoteRPS},
      {&TConfigURL::HomConsultaNFSe, &TConfigURL::ProConsultaNFSe},
      {&TConfigURL::HomCancelaNFSe, &TConfigURL::ProCancelaNFSe},
      {&TConfigURL::HomGerarNFSe, &TConfigURL::ProGerarNFSe},
      {&TConfigURL::HomRecepcaoSincrono, &TConfigURL::ProRecepcaoSincrono},
      {&TConfigURL::HomSubstituiNFSe, &TConfigURL::ProSubstituiNFSe},
      {&TConfigURL::HomAbrirSessao, &TConfigURL::ProAbrirSessao},
      {&TConfigURL::HomFecharSessao, &TConfigURL::ProFecharSessao},
      {&TConfigURL::HomConsultaURL, &TConfigURL::ProConsultaURL},
  };
  // The enum's value is the row index, so a new service must get its row at the same position as
  // in the enum.
  const Par& p = kEnderecos[LayOutServico];
  URL = u.*(hom ? p.hom : p.pro);
}

}  // namespace nfse::classic
