#pragma once
// InstallRoot: the one folder every file of the program lives under (the old C:\Mervo\Quorvane\),
// with the subfolders named as the rest of the program names them.

#include <filesystem>
#include <string>
#include <vector>

namespace qv::os {

class InstallRoot {
 public:
  // The root: the value given to SetCaminho, else $QUORVANE_ROOT, else
  // <user data folder>/Mervo/Quorvane (~/.local/share/Mervo/Quorvane on Linux).
  static std::filesystem::path Caminho();
  static void SetCaminho(std::filesystem::path caminho);  // empty: back to the default

  static std::filesystem::path Conf() { return Caminho() / "Conf"; }
  static std::filesystem::path Log() { return Caminho() / "Log"; }
  static std::filesystem::path Auxiliares() { return Caminho() / "Auxiliares"; }
  static std::filesystem::path Atualizacao() { return Caminho() / "Atualizacao"; }
  static std::filesystem::path Imagens() { return Caminho() / "Imagens"; }
  static std::filesystem::path Arquivos() { return Caminho() / "Arquivos"; }
  static std::filesystem::path Boleto() { return Caminho() / "Boleto"; }
  static std::filesystem::path DFe() { return Caminho() / "DFe"; }
  // The folder of the running program (where the build and the installation put the data that
  // ships with it); the current folder when the system cannot tell.
  static std::filesystem::path PastaPrograma();

  // Every folder of the install tree, relative to the root, parents before children.
  static const std::vector<std::string>& Pastas();
  // Creates the root and every folder of Pastas(); a folder that cannot be created is skipped.
  // Returns the folders that could not be created. Then AssumeNomesAnteriores.
  static std::vector<std::filesystem::path> CriaPastas();
  // Moves each Conf file an earlier version named otherwise (NomesAnteriores.h) to its current name
  // where the current one does not exist yet, so an existing install keeps its settings and keys.
  static void AssumeNomesAnteriores();
};

}  // namespace qv::os
