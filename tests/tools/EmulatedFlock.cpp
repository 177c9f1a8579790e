// flock as file systems that emulate it with record locks take it (NFS): a
// lock of the whole file by fcntl, so that an exclusive lock needs a
// descriptor open for writing and fails with EBADF on one open for reading
// only. Loaded before the C library (LD_PRELOAD) into a program under test;
// not a part of the test program itself.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

extern "C" int flock(int fd, int operation) {
  struct flock lock {};
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  if (operation & LOCK_UN)
    lock.l_type = F_UNLCK;
  else
    lock.l_type = (operation & LOCK_EX) ? F_WRLCK : F_RDLCK;
  return fcntl(fd, (operation & LOCK_NB) ? F_SETLK : F_SETLKW, &lock);
}
