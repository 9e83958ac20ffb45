#include "platform/os/InstallRoot.h"

#include "platform/os/NomesAnteriores.h"

#include <QStandardPaths>

#include <cstdlib>
#include <mutex>

namespace qv::os {

namespace detail_installroot {

std::mutex& Trava() {
  static std::mutex m;
  return m;
}

std::filesystem::path& Configurado() {
  static std::filesystem::path p;
  return p;
}

}  // namespace detail_installroot

std::filesystem::path InstallRoot::PastaPrograma() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path InstallRoot::Caminho() {
  {
    std::lock_guard lock(detail_installroot::Trava());
    if (!detail_installroot::Configurado().empty()) return detail_installroot::Configurado();
  }
  if (const char* env = std::getenv("QUORVANE_ROOT"); env && *env) return std::filesystem::path(env);
  std::filesystem::path base =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  if (base.empty()) base = std::filesystem::temp_directory_path();
  return base / "Mervo" / "Quorvane";
}

void InstallRoot::SetCaminho(std::filesystem::path caminho) {
  std::lock_guard lock(detail_installroot::Trava());
  detail_installroot::Configurado() = std::move(caminho);
}

const std::vector<std::string>& InstallRoot::Pastas() {
  static const std::vector<std::string> pastas = [] {
    std::vector<std::string> p = {
        "Arquivos", "Arquivos/Exportacao", "Arquivos/Sintegra", "Arquivos/SpedFiscal", "Arquivos/SpedContribuicao",
        "Arquivos/Balanca", "Arquivos/Balanca/Filizola", "Arquivos/Balanca/Toledo", "Arquivos/ArquivoXML",
        "Arquivos/ModeloEtiqueta", "Arquivos/Orçamento", "Arquivos/Orçamento/PDF", "Arquivos/Pedido",
        "Arquivos/Pedido/PDF", "Arquivos/Doccob", "Auxiliares", "Conf", "Conf/Grid", "Log", "Log/Pix",
        "Atualizacao", "Imagens", "Boleto", "DFe", "DFe/Schemas", "DFe/Schemas/NFe", "DFe/Schemas/CTe",
        "DFe/Schemas/MDFe", "DFe/Schemas/NFSe", "DFe/Schemas/NFCe", "DFe/XMLImportados",
        "DFe/DownloadXMLManifesto", "DFe/DownloadXMLManifesto/XML", "DFe/DownloadXMLManifesto/Log",
        "DFe/DownloadXMLManifesto/PDF", "DFe/Certificado"};
    auto add = [&p](const std::string& base, std::initializer_list<const char*> filhos) {
      p.push_back(base);
      for (const char* f : filhos) p.push_back(base + "/" + f);
    };
    add("DFe/NFe", {"XML", "XML/Log", "XML/NFe", "PDF"});
    add("DFe/CTe", {"XML", "XML/Log", "XML/CTe", "PDF", "Arquivos"});
    add("DFe/CTeOS", {"XML", "XML/Log", "XML/CTEOs", "PDF"});
    add("DFe/MDFe", {"XML", "XML/Log", "XML/MDFe", "PDF"});
    add("DFe/NFSe", {"Arquivos", "XML", "XML/Log", "XML/NFSe", "PDF", "ArqINI", "Log"});
    add("DFe/NFCe", {"Log", "XML"});
    add("Seguros", {"Log", "Averbacao", "Cancelamento"});
    add("Imendes", {"Log", "Log/Retorno", "Log/Envio", "Simulador", "Impressao", "Impressao/Devolvido"});
    add("Tray", {"Log", "Log/Envio", "Log/Retorno"});
    return p;
  }();
  return pastas;
}

std::vector<std::filesystem::path> InstallRoot::CriaPastas() {
  std::vector<std::filesystem::path> falhas;
  const auto raiz = Caminho();
  std::error_code ec;
  std::filesystem::create_directories(raiz, ec);
  if (ec) falhas.push_back(raiz);
  for (const auto& p : Pastas()) {
    const auto pasta = raiz / std::filesystem::path(p);
    std::filesystem::create_directory(pasta, ec);
    if (ec) falhas.push_back(pasta);
  }
  AssumeNomesAnteriores();
  return falhas;
}

void InstallRoot::AssumeNomesAnteriores() {
  namespace fs = std::filesystem;
  const fs::path conf = Conf();
  for (const NomeAnterior& n : kConfAnteriores) {
    const fs::path anterior = conf / n.anterior;
    const fs::path atual = conf / n.atual;
    std::error_code ec;
    // Where both exist the current one was written by this version: the old one is left as it is.
    if (fs::exists(anterior, ec) && !fs::exists(atual, ec)) fs::rename(anterior, atual, ec);
  }
}

}  // namespace qv::os
