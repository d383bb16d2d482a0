#pragma once
#include <QLockFile>
#include <QString>

namespace cal {

// One copy of the program per install folder: a second copy would clear the
// first one's working files at its start and write the same database behind
// its back. The lock is a file in the install folder, held while the program
// runs; a lock left by a copy that died is taken over at the next start.
class InstanceLock {
 public:
  explicit InstanceLock(const QString& installFolder);

  // Takes the lock; false while another running copy holds it, or when the
  // lock file cannot be made (unwritable() tells that apart).
  bool acquire();
  bool unwritable() const { return unwritable_; }
  // Takes the lock, or tells the user that the program is already open or
  // that its folder cannot be written.
  bool acquireOrSay();

  static QString fileName(const QString& installFolder);
  static constexpr const char* kRefusal =
      "Caldrimo ya está abierto sobre esta carpeta de instalación.\r"
      "Use la ventana abierta, o ciérrela antes de volver a iniciar el programa.";
  static constexpr const char* kTitle = "Caldrimo ya está en uso";
  static constexpr const char* kUnwritableTitle = "No se puede iniciar Caldrimo";

 private:
  bool take();

  QString folder_;
  bool unwritable_ = false;
  QString refusal_;
  QLockFile lock_;
};

}  // namespace cal
