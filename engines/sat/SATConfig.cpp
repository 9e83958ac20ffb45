#include "engines/sat/SATConfig.h"

#include "engines/core/ssl/DFeSSL.h"
#include "engines/sat/MotorSAT.h"
#include "platform/text/Texto.h"

#include <filesystem>

namespace sat {

namespace {

std::string ComDelimitador(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
  return pasta;
}

std::string SemDelimitadoresFinais(std::string_view pasta) {
  std::string p(qv::text::Apara(pasta));
  while (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}

// The folder of the running program's file, with its delimiter.
std::string PastaPrograma() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ComDelimitador(std::filesystem::current_path(ec).string());
  return ComDelimitador(exe.parent_path().string());
}

const std::string& PastaOuPadrao(std::string& pasta, const char* padrao) {
  if (pasta.empty()) pasta = PastaPrograma() + padrao;
  return pasta;
}

}  // namespace

void TSATConfig::Clear() {
  infCFe_versaoDadosEnt = 0.07;
  ide_CNPJ.clear();
  ide_numeroCaixa = 0;
  ide_tpAmb = dfeConversao::taHomologacao;
  emit_CNPJ.clear();
  emit_IE.clear();
  emit_IM.clear();
  emit_cRegTrib = dfeConversao::RTSimplesNacional;
  emit_cRegTribISSQN = dfeConversao::RTISSMicroempresaMunicipal;
  emit_indRatISSQN = dfeConversao::irSim;
  FPaginaDeCodigo = 0;
  ArqSchema.clear();
  FXmlSignLib = TSSLXmlSignLib::xsNone;
}

void TSATConfig::SetEhUTF8(bool v) {
  if (v)
    FPaginaDeCodigo = 65001;
  else if (FPaginaDeCodigo == 65001)
    FPaginaDeCodigo = 0;
}

void TSATConfig::SetXmlSignLib(TSSLXmlSignLib v) {
  FOwner.SSL().SetSSLXmlSignLib(v);
  FXmlSignLib = v;
}

void TSATConfigArquivos::Clear() {
  SalvarCFe = SalvarCFeCanc = SalvarEnvio = false;
  SepararPorCNPJ = SepararPorModelo = SepararPorAno = FSepararPorMes = FSepararPorDia = false;
  FPastaCFeVenda.clear();
  FPastaCFeCancelamento.clear();
  FPastaEnvio.clear();
  PrefixoArqCFe = "AD";
  PrefixoArqCFeCanc = "ADC";
}

void TSATConfigArquivos::SetSepararPorMes(bool v) {
  FSepararPorMes = v;
  if (!v) FSepararPorDia = false;
}

void TSATConfigArquivos::SetSepararPorDia(bool v) {
  FSepararPorDia = v;
  if (v) FSepararPorMes = true;
}

const std::string& TSATConfigArquivos::PastaCFeVenda() { return PastaOuPadrao(FPastaCFeVenda, "Vendas"); }
void TSATConfigArquivos::SetPastaCFeVenda(const std::string& v) { FPastaCFeVenda = SemDelimitadoresFinais(v); }
const std::string& TSATConfigArquivos::PastaCFeCancelamento() {
  return PastaOuPadrao(FPastaCFeCancelamento, "Cancelamentos");
}
void TSATConfigArquivos::SetPastaCFeCancelamento(const std::string& v) {
  FPastaCFeCancelamento = SemDelimitadoresFinais(v);
}
const std::string& TSATConfigArquivos::PastaEnvio() { return PastaOuPadrao(FPastaEnvio, "Enviado"); }
void TSATConfigArquivos::SetPastaEnvio(const std::string& v) { FPastaEnvio = SemDelimitadoresFinais(v); }

std::string TSATConfigArquivos::CalcPath(const std::string& APath, const std::string& CNPJ, dfe::TDateTime Data) {
  std::string Dir = APath.empty() ? PastaCFeVenda() : APath;
  std::string cnpj = CNPJ;
  if (SepararPorCNPJ) {
    cnpj = qv::text::SoDigitos(CNPJ);
    if (cnpj.empty()) cnpj = qv::text::SoDigitos(FOwner.Config().emit_CNPJ);
    if (!cnpj.empty()) Dir = ComDelimitador(Dir) + cnpj;
  }
  if (SepararPorModelo) Dir = ComDelimitador(Dir) + FOwner.GetNomeModeloCFe();
  if (SepararPorAno || FSepararPorMes || FSepararPorDia) {
    if (Data == 0) Data = dfe::Agora();
    const std::string ano = dfe::FormatDateTime("yyyy", Data);
    const std::string mes = dfe::FormatDateTime("mm", Data);
    if (SepararPorAno) Dir = ComDelimitador(Dir) + ano;
    if (FSepararPorMes) {
      Dir = SepararPorAno ? ComDelimitador(Dir) + mes : ComDelimitador(Dir) + ano + mes;
      if (FSepararPorDia) Dir = ComDelimitador(Dir) + dfe::FormatDateTime("dd", Data);
    }
  }
  if (FOwner.OnCalcPath) FOwner.OnCalcPath(Dir, cnpj, Data);
  return ComDelimitador(std::string(qv::text::Apara(Dir)));
}

}  // namespace sat
